#pragma once
// The Brisano 100 spindle drive on the second serial port. Its link is not
// built yet: BrisanoConnected stays 0, so nothing below is reached.
#include <cstdint>

namespace qv {

// Sets the drive's speed; with `wait` non-zero waits for the drive to reach it.
int32_t brSetSpindleSpeed(int32_t rpm, int16_t wait);
// Stops the drive; returns the drive's reply value.
int32_t brSpindleStop();
// Runs the drive in `state` (1 forward, 2 reverse); with `wait` non-zero
// waits for it to come up to speed: 0 no wait, 1 reached, -1 not in time.
int32_t brSpindleControl(int16_t state, int16_t wait);

}  // namespace qv
