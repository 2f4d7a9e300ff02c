#pragma once
// The keyboard's own clock put on the program's. The window system stamps
// every key event with the moment it was made (milliseconds, 32 bits that
// wrap); a busy program may handle it long after. Each event heard tells the
// gap between its stamp and its handling, and the smallest gap seen is the
// best measure of how far the two clocks stand apart: no event is handled
// before it was made.
#include <cstdint>

namespace qv {

// When the key event stamped `keyboardTime` was made, in the program's
// monotonic seconds. An event without a stamp (0: a synthetic event) was
// made now. Every stamped event asked about is a measure of the gap.
double KeyEventMadeAt(uint64_t keyboardTime);

}  // namespace qv
