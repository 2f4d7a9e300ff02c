#pragma once
// Taking the start position as the current position without moving.

namespace qv {

// The offsets become 0; the block words, the machine position and the
// targets take the start position, the controller's counters are loaded
// with it ("L" X, Z, Y, A in whole steps, without the rounding carry), the
// carry is cleared and the drawn tool stands at the start. A start position
// that does not convert to steps is reported and loads nothing.
void InitStartPosition();

}  // namespace qv
