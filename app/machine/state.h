#pragma once
// Program-wide state of the outputs, spindle drives and tool change.
#include <cstdint>

namespace qv {

struct MachineState {
    int16_t CurrentTool = 0;  // tool in the spindle, 0..99
    int16_t OutputState[9] = {};  // outputs 1..8: 1 on, 0 off; element 0 unused
};

extern MachineState gMachine;

}  // namespace qv
