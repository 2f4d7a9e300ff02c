#pragma once
// Program-wide state of the outputs, spindle drives and tool change.
#include <cstdint>
#include <string>

namespace qv {

struct MachineState {
    int16_t CurrentTool = 0;  // tool in the spindle, 0..99
    // The state last commanded through NewIsControl in machine mode, as the
    // caller meant it: outputs 1..8: 1 on, 0 off; element 0 unused.
    int16_t OutputState[9] = {};

    // Spindle: 0 off, 1 forward (clockwise), 2 reverse.
    int16_t SpindleState = 0;
    int32_t SpindleSpeed = 0;
    // 1 while the program has switched the spindle on in machine mode.
    int16_t RunSpindleState = 0;
    // The spindle state saved around special operations.
    int16_t SavedSpindleState = 0;
    // 1 once the spin-up wait has been done since the last stop.
    int16_t SpindleStarted = 0;
    // Caption of the spindle button cmdSpindleCtrl.
    std::string SpindleButtonCaption = "OFF";

    // Role state words of outputs 2..8 (0 off, 1 on; the chuck 1 closed).
    int16_t CoolantState = 0, VacuumState = 0, Aux1State = 0, Aux2State = 0, ChuckState = 0, Aux3State = 0,
            Aux4State = 0;
    // The serial spindle drives' links: Brisano 1 while up; TECO a Boolean.
    int16_t BrisanoConnected = 0;
    int16_t TecoConnected = 0;
    // The operator declined further TECO checks at start-up: no link is
    // opened again.
    int16_t TecoInitResult = 0;
};

extern MachineState gMachine;

}  // namespace qv
