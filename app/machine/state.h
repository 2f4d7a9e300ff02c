#pragma once
// Program-wide state of the outputs, spindle drives and tool change.
#include <cstdint>
#include <string>

namespace qv {

// The main window's output buttons in the order they are refreshed.
enum OutputButtonIndex : int {
    kSpindleButton,   // cmdSpindleCtrl, output 1
    kCoolantButton,   // cmdCoolantCtrl, output 2
    kChuckButton,     // cmdChuckCtrl, output 6
    kAux1Button,      // cmdAux1Ctrl, output 4
    kAux2Button,      // cmdAux2Ctrl, output 5
    kAux3Button,      // cmdAux3Ctrl, output 7
    kAux4Button,      // cmdAux4Ctrl, output 8
    kVacuumButton,    // cmdVacuumCtrl, output 3
    kOutputButtonCount
};

// What an output button shows: the picture file (full path; the view keeps
// the previous picture when the file cannot be loaded) and the tool tip.
struct OutputButton {
    std::string Picture;
    std::string ToolTip;
};

// The spindle's and the other outputs' states as a run or the output buttons left them, which a
// pause, a tool change and Continue switch on again: one record, part of the machine's state, which
// a simulation in Graphic mode keeps apart from the machine's (app/interp/simulation.h).
struct OutputStates {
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

    // The coolant (element 0) and spindle (element 1) states taken down for
    // the last pause.
    int16_t SavedOutputs[2] = {};
};

struct MachineState : OutputStates {
    int16_t CurrentTool = 0;  // tool in the spindle, 0..99
    // Booleans: tools 1..99 named by the loaded program's tool meta lines.
    int16_t ToolUsed[100] = {};
    // 1 while the tool chest frmToolChest is open: a tool change it starts
    // asks before a longer tool moves the machine.
    int16_t ToolChestOpen = 0;
    // A tool change on the pause path that was refused at its prompt or
    // stopped before its moves were all made: the tool it changes from and
    // to, where its block began (the old tool's machine position) and
    // whether the operator fitted the new tool (answered Yes), which cannot
    // be read back. What it still owes is worked out from where the tool
    // stands. It ends with its run, and once the change is made.
    struct ToolChangeUnderWay {
        bool Set = false;
        int16_t OldTool = 0, NewTool = 0;
        float Start[3] = {};
        bool Fitted = false;
    } UnfinishedChange;
    // The state last commanded through NewIsControl in machine mode, as the
    // caller meant it: outputs 1..8: 1 on, 0 off; element 0 unused.
    int16_t OutputState[9] = {};

    // How often every output has been switched off (AllOutputsOff): a stop
    // or an end. A switching that began before the last one gives up.
    uint32_t OutputsOffCount = 0;

    OutputButton OutputButtons[kOutputButtonCount];

    // The serial spindle drives' links: Brisano 1 while up; TECO a Boolean.
    int16_t BrisanoConnected = 0;
    int16_t TecoConnected = 0;
    // The operator declined further TECO checks at start-up: no link is
    // opened again.
    int16_t TecoInitResult = 0;
};

extern MachineState gMachine;

}  // namespace qv
