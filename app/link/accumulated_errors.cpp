#include "app/link/accumulated_errors.h"

namespace qv {

AccumulatedErrors AccumErrors;

void AccumulatedErrors::ClearAccumulatedErrors() {
    for (int i = 0; i < 4; ++i) {
        error_[i] = 0;
        stepsError_[i] = 0;
    }
    inhibitCalcs_ = 0;
}

float AccumulatedErrors::GetError(Axis axis) {
    if (error_[axis] >= 2 || error_[axis] <= -2) {
        error_[axis] = 0;
        return 0;
    }
    return error_[axis];
}

void AccumulatedErrors::SetError(Axis axis, double v) {
    if (v >= 2 || v <= -2) {
        ClearAccumulatedErrors();
    } else if (v >= 0.5) {
        stepsError_[axis] = 1;
        error_[axis] = static_cast<float>(v - 1);
    } else if (v <= -0.5) {
        stepsError_[axis] = -1;
        error_[axis] = static_cast<float>(v + 1);
    } else {
        error_[axis] = static_cast<float>(v);
    }
}

}  // namespace qv
