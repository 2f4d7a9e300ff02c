#pragma once
// The per-axis step-rounding carry. Short interactive moves each lose up to
// half a step to rounding; the carry keeps that fraction and turns it into a
// whole-step correction once it reaches half a step, so repeated moves do not
// drift.
#include <cstdint>

namespace qv {

class AccumulatedErrors {
public:
    enum Axis { X = 0, Y = 1, Z = 2, A = 3 };

    // Every error, every step correction and InhibitCalcs become 0.
    void ClearAccumulatedErrors();

    // Pending whole-step correction of an axis: -1, 0 or +1.
    int16_t XStepsError() const { return stepsError_[X]; }
    void SetXStepsError(int16_t v) { stepsError_[X] = v; }
    int16_t YStepsError() const { return stepsError_[Y]; }
    void SetYStepsError(int16_t v) { stepsError_[Y] = v; }
    int16_t ZStepsError() const { return stepsError_[Z]; }
    void SetZStepsError(int16_t v) { stepsError_[Z] = v; }
    int16_t AStepsError() const { return stepsError_[A]; }
    void SetAStepsError(int16_t v) { stepsError_[A] = v; }

    // -1 while conversions must neither read nor change the carry.
    int16_t InhibitCalcs() const { return inhibitCalcs_; }
    void SetInhibitCalcs(int16_t v) { inhibitCalcs_ = v; }

    // Reading an error of 2 steps or more (either sign) treats it as stale:
    // it is reset to 0 and 0 is returned.
    float XAccumulatedError() { return GetError(X); }
    float YAccumulatedError() { return GetError(Y); }
    float ZAccumulatedError() { return GetError(Z); }
    float AAccumulatedError() { return GetError(A); }
    // A value of 2 or more (either sign) clears everything; half a step or
    // more becomes a pending step correction with the rest kept.
    void SetXAccumulatedError(double v) { SetError(X, v); }
    void SetYAccumulatedError(double v) { SetError(Y, v); }
    void SetZAccumulatedError(double v) { SetError(Z, v); }
    void SetAAccumulatedError(double v) { SetError(A, v); }

    float GetError(Axis axis);
    void SetError(Axis axis, double v);
    int16_t StepsError(Axis axis) const { return stepsError_[axis]; }
    void SetStepsError(Axis axis, int16_t v) { stepsError_[axis] = v; }

private:
    float error_[4] = {};
    int16_t stepsError_[4] = {};
    int16_t inhibitCalcs_ = 0;
};

// The one program-wide instance.
extern AccumulatedErrors AccumErrors;

}  // namespace qv
