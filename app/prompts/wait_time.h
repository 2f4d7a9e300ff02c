#pragma once
// The run engine's timed wait.
#include <cstdint>

namespace qv {

// Waits until `seconds` have passed, pumping window events meanwhile when
// pumpFlag is non-zero. Measured on the monotonic clock, so a wait across
// midnight lasts as long as any other.
void WaitTime(float seconds, int16_t pumpFlag);

}  // namespace qv
