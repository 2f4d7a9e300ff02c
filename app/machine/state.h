#pragma once
// Program-wide state of the outputs, spindle drives and tool change.
#include <cstdint>

namespace qv {

struct MachineState {
    int16_t CurrentTool = 0;  // tool in the spindle, 0..99
};

extern MachineState gMachine;

}  // namespace qv
