#include "app/link/step_conversion.h"

#include <cmath>
#include <limits>

#include "app/config/state.h"
#include "app/display/state.h"
#include "app/interp/state.h"
#include "app/link/accumulated_errors.h"
#include "app/link/state.h"

namespace qv {

namespace {

using Axis = AccumulatedErrors::Axis;

double LinearScale(int16_t polarity, float stepsPerRev, float screwPitch) {
    return static_cast<double>(polarity) * stepsPerRev * screwPitch * gParams.UnitsFactor *
           gParams.MachiningScale;
}

double AxisScale(Axis axis) {
    switch (axis) {
        case AccumulatedErrors::X:
            return LinearScale(gParams.XPolarity, gParams.XStepsPerRev, gParams.XScrewPitch);
        case AccumulatedErrors::Y:
            return LinearScale(gParams.YPolarity, gParams.YStepsPerRev, gParams.YScrewPitch);
        case AccumulatedErrors::Z:
            return LinearScale(gParams.ZPolarity, gParams.ZStepsPerRev, gParams.ZScrewPitch);
        case AccumulatedErrors::A:
            break;
    }
    return static_cast<double>(gParams.StepsPerDegRPM) * gInterp.RotaryScale;
}

// The carry only serves interactive machine moves; during a program run the
// rounding is dropped so that a run is repeatable step for step.
bool CarryApplies(float raw, int32_t steps) {
    return gDisplay.MachineMode != 0 && (gMotion.SpecialMoveMode == 3 || gInterp.ProgramRunning == 0) &&
           static_cast<double>(raw) != static_cast<double>(steps) && gAccumErrors.InhibitCalcs == 0;
}

vb::Checked<int32_t> DistToSteps(Axis axis, float distance) {
    const float raw = static_cast<float>(AxisScale(axis) * distance);
    vb::Checked<int32_t> steps = vb::CLng(raw);
    if (!steps.ok() || !CarryApplies(raw, steps.value)) return steps;
    // Single + single stays single; subtracting the whole steps is done wide.
    const float carried = GetAccumulatedError(axis) + raw;
    const double remainder = static_cast<double>(carried) - steps.value;
    SetAccumulatedError(axis, vb::RoundHalfEven(remainder * 100.0) / 100.0);
    const int64_t corrected = static_cast<int64_t>(steps.value) + gAccumErrors.StepsError[axis];
    gAccumErrors.StepsError[axis] = 0;
    if (corrected > std::numeric_limits<int32_t>::max() || corrected < std::numeric_limits<int32_t>::min())
        return {0, vb::kErrOverflow};
    steps.value = static_cast<int32_t>(corrected);
    return steps;
}

vb::Checked<float> StepsToDist(Axis axis, int32_t steps) {
    const double scale = AxisScale(axis);
    if (scale == 0) return {0, vb::kErrDivisionByZero};
    const double d = steps / scale;
    if (std::fabs(d) > std::numeric_limits<float>::max()) return {0, vb::kErrOverflow};
    return {static_cast<float>(d), 0};
}

}  // namespace

vb::Checked<int32_t> DistToStepsX(float distance) { return DistToSteps(AccumulatedErrors::X, distance); }
vb::Checked<int32_t> DistToStepsY(float distance) { return DistToSteps(AccumulatedErrors::Y, distance); }
vb::Checked<int32_t> DistToStepsZ(float distance) { return DistToSteps(AccumulatedErrors::Z, distance); }
int32_t DistToStepsA(float angle) {
    const vb::Checked<int32_t> steps = DistToSteps(AccumulatedErrors::A, angle);
    return steps.ok() ? steps.value : 0;
}

vb::Checked<int32_t> WholeStepsX(float distance) {
    return vb::CLng(static_cast<float>(AxisScale(AccumulatedErrors::X) * distance));
}
vb::Checked<int32_t> WholeStepsY(float distance) {
    return vb::CLng(static_cast<float>(AxisScale(AccumulatedErrors::Y) * distance));
}

vb::Checked<float> StepsToDistX(int32_t steps) { return StepsToDist(AccumulatedErrors::X, steps); }
vb::Checked<float> StepsToDistY(int32_t steps) { return StepsToDist(AccumulatedErrors::Y, steps); }
vb::Checked<float> StepsToDistZ(int32_t steps) { return StepsToDist(AccumulatedErrors::Z, steps); }
float StepsToDistA(int32_t steps) {
    const vb::Checked<float> d = StepsToDist(AccumulatedErrors::A, steps);
    return d.ok() ? d.value : 0;
}

float NonZero(float value) { return value == 0 ? 1E-7f : value; }

}  // namespace qv
