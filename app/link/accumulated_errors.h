#pragma once
// The per-axis step-rounding carry (gAccumErrors). Short interactive moves
// each lose up to half a step to rounding; the carry keeps that fraction and
// turns it into a whole-step correction once it reaches half a step, so
// repeated moves do not drift.
#include "app/link/state.h"

namespace qv {

// Every error, every step correction and InhibitCalcs become 0.
void ClearAccumulatedErrors();

// An axis's carry. One of 2 steps or more (either sign) is stale: it is reset
// to 0 and 0 is returned.
float GetAccumulatedError(AccumulatedErrors::Axis axis);
// A value of 2 or more (either sign) clears everything; half a step or more
// becomes a pending step correction with the rest kept.
void SetAccumulatedError(AccumulatedErrors::Axis axis, double value);

}  // namespace qv
