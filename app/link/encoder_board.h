#pragma once
// The outside encoder board of the older cards, reached through its tracker
// library (tracker axes 1 X, 2 Z, 3 Y, 4 A).
#include <cstdint>

namespace qv {

// Clears the board's counter of one tracker axis.
void EncoderBoardClearAxis(int32_t axis);

}  // namespace qv
