#pragma once
// The spindle at the start of a fresh run in machine mode.
#include <cstdint>

namespace qv {

// Stops a selected serial drive and output 1; with the A axis as the
// spindle, asks to turn the speed potentiometer back by `ASteps` steps of
// motor 4 (Cancel leaves it and the run goes on).
void StopSpindleBeforeRun(int32_t& ASteps);

}  // namespace qv
