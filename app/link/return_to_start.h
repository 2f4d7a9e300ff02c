#pragma once
// Sending the tool back to the start position.
#include <string>
#include <cstdint>

namespace qv {

// How long the return to start reads the QB710's counters for them to agree
// with the machine position before it gives up.
inline constexpr double kCounterCheckSeconds = 10.0;

// Drives the axes back to the start position at rapid: Z first when it must
// rise, then Y and X, Z last when it must sink, then a rotary A. `status` is
// handed to the move step. A stop ends the moves but not the bookkeeping:
// the block words take the start position and the offsets become 0 (a
// return the board was lost on keeps the last position it reported). On the
// QB710 link the counters are then read until X, Y and Z agree with the
// machine position within 2 steps and loaded with it; counters that do not
// agree within kCounterCheckSeconds are left as they are and the operator is
// told.
void ReturnToStart(int16_t& status);

// One axis ("X", "Y", "Z", or a rotary "A"; first character, either case)
// to its start position; the other targets are left as they are.
void ReturnAxisToStart(std::string axisText);

}  // namespace qv
