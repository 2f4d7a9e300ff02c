#pragma once
// Changing what the program and the controller take as the current position
// without moving: G92 offsets, one counter set to 0, and the jog command that
// starts keyboard jogging.
#include <cstdint>
#include <string>

namespace qv {

// G92: for each axis word of the block, the offset that makes the displayed
// position (the machine position in machine mode, else the tool position of
// the drawing) read as the word.
void SetPositionG92();

// Sets one counter ("X", "Y", "Z" or "A", either case) to 0 on the controller
// (on the older cards also the outside encoder board's); any other text
// writes the counters back unchanged. On the QB710 the axis's block word
// becomes 0 as well. Nothing is written while the board has not confirmed
// its position since a move given up on (ConfirmPositionBeforeMove).
void ZeroAxis(std::string& axis);

// The jog command: "j" with the fast and slow jog divisors and `mode` (the
// cards' jog key); "j1" on the QB710. The jog speeds are raised to the
// controller's lowest rate in place.
void SendJogCommand(int16_t& mode);

}  // namespace qv
