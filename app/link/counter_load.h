#pragma once
// Loading the controller's counters with a whole position: homing, return to
// start, the start position and the operator's jog in a program all tell the
// controller where the machine stands with "L".
#include <cstdint>

namespace qv {

struct PositionSteps {
    int32_t x = 0, y = 0, z = 0, a = 0;
    int error = 0;  // the run-time error of a conversion that failed
    bool ok() const { return error == 0; }
};

// The whole-step counts of a position (X, Y, Z in the current units, A in
// degrees). A position is not a move: it takes no part in the step-rounding
// carry, neither picking up a pending correction nor leaving one.
PositionSteps StepsOfPosition(float x, float y, float z, float a);

// Sends "L" with the steps of the position in motor order (X, Z, Y, A) and
// awaits its "L" reply. A position that cannot be converted is reported to
// the common error routine under `procName` and nothing is sent; false then.
bool LoadCounters(float x, float y, float z, float a, const char* procName);

}  // namespace qv
