#pragma once
// The acceleration ramp: a 50-level table built by function 7 and its use,
// tick by tick, during a linear move.
#include <cstdint>

namespace qv::vexlin {

inline constexpr uint32_t kTimerClockHz = 2'000'000;
// 2 MHz / 31 is the slowest start speed whose count fits in 16 bits.
inline constexpr uint32_t kSlowestRampSpeed = 31;
// The fastest end speed: a count of 4, still at least 1 when quartered for
// step modes 3 and 4.
inline constexpr uint32_t kFastestRampSpeed = kTimerClockHz / 4;

// At the start of a move with ramps on: starts at the table's first level
// when the target is faster than that, else switches ramps off for the move.
// The move's start count is set either way.
void RampStart();

// Once per interpolation tick while ramps are on. `masterTick` is the master
// count, `longestLeft` the steps the longest axis still has to make.
void RampUpdate(uint32_t masterTick, uint32_t longestLeft);

}  // namespace qv::vexlin
