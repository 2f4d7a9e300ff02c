#pragma once
// The interpolation loop shared by every non-circular move: the master count
// ticks down and each follower steps when its accumulator passes the master
// total, so all axes start and end together.
#include <cstdint>

namespace qv::vexlin {

// The largest master count a move may have: the accumulators add an axis
// count to a value below the master total and must stay within 32 bits.
inline constexpr int64_t kLargestMaster = 0x7FFFFFFF;

// Orders the five counts by value, largest first, ties in axis order with the
// master last; sets the moving count (1 + the axes that move).
void SortCounts();
// Raises the master count by one, sorts, lowers it again: the master then
// sorts ahead of an axis with the same count.
void SortMasterFirst();
// Subdivision of a multi-axis move: 2^k timer ticks per step of its longest
// axis, k from the step mode.
int Subdivision();

// Runs the move counts to their end; answers the move status.
uint8_t StepLoop();

}  // namespace qv::vexlin
