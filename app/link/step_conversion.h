#pragma once
// Distances to whole motor steps and back. Step counts are rounded from a
// single-precision value with ties to the even neighbour; the controller's
// counters only agree with the screen when every caller rounds the same way.
#include <cstdint>

#include "app/vb/vb.h"

namespace qv {

// Distances in the current units (A: degrees). A step count outside the
// 32-bit range is error 6 (Overflow).
vb::Checked<int32_t> DistToStepsX(float distance);
vb::Checked<int32_t> DistToStepsY(float distance);
vb::Checked<int32_t> DistToStepsZ(float distance);
// The whole steps a distance rounds to by itself, nothing carried in or out:
// checking a distance leaves the next move's rounding alone.
vb::Checked<int32_t> WholeStepsX(float distance);
vb::Checked<int32_t> WholeStepsY(float distance);
// Errors of the fourth axis are swallowed: 0 when the rounding failed.
int32_t DistToStepsA(float angle);

// Error 11 (Division by zero) when the axis has no scale.
vb::Checked<float> StepsToDistX(int32_t steps);
vb::Checked<float> StepsToDistY(int32_t steps);
vb::Checked<float> StepsToDistZ(int32_t steps);
// 0 when the fourth axis has no scale.
float StepsToDistA(int32_t steps);

// Divisor guard of the arc geometry: 1E-7 in place of an exact 0.
float NonZero(float value);

}  // namespace qv
