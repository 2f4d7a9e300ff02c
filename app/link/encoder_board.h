#pragma once
// The outside encoder board of the older cards, reached through its tracker
// library (tracker axes 1 X, 2 Z, 3 Y, 4 A).
#include <cstdint>

namespace qv {

// True when the board answers at the address.
bool EncoderBoardAnswers(int16_t address);
// Sets the board's counters of the four tracker axes.
void EncoderBoardSetPositions(int32_t x, int32_t z, int32_t y, int32_t a);
// Clears the board's counter of one tracker axis.
void EncoderBoardClearAxis(int32_t axis);

}  // namespace qv
