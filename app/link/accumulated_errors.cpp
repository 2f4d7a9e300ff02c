/*
 * Keeps each axis's rounding remainder in gAccumErrors and splits off a whole step when it grows
 * large enough.
 */
#include "app/link/accumulated_errors.h"

namespace qv {

void ClearAccumulatedErrors() { gAccumErrors = AccumulatedErrors{}; }

float GetAccumulatedError(AccumulatedErrors::Axis axis) {
    float& error = gAccumErrors.AccumulatedError[axis];
    if (error >= 2 || error <= -2) {
        error = 0;
        return 0;
    }
    return error;
}

void SetAccumulatedError(AccumulatedErrors::Axis axis, double value) {
    AccumulatedErrors& e = gAccumErrors;
    if (value >= 2 || value <= -2) {
        ClearAccumulatedErrors();
    } else if (value >= 0.5) {
        // 0.7 becomes one step with -0.3 kept, and 1.8 one step with 0.8 kept.
        e.StepsError[axis] = 1;
        e.AccumulatedError[axis] = static_cast<float>(value - 1);
    } else if (value <= -0.5) {
        e.StepsError[axis] = -1;
        e.AccumulatedError[axis] = static_cast<float>(value + 1);
    } else {
        // A step correction already pending stays as it is.
        e.AccumulatedError[axis] = static_cast<float>(value);
    }
}

}  // namespace qv
