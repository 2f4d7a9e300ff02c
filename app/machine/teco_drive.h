#pragma once
// The TECO 7300CV spindle drive on the second serial port. Its link is not
// built yet: TecoConnected stays 0, so nothing below is reached.
#include <cstdint>

namespace qv {

// Writes the drive's frequency command from the RPM; with `wait` non-zero
// watches the drive settle.
void Teco7300_SetSpeed(int32_t rpm, int16_t wait);
// Commands the drive to stop; with `wait` watches it run down.
void Teco7300_StopSpindle(int16_t wait);
// Runs the drive in `direction` (1 forward, 2 reverse); with `wait` non-zero
// watches it come up to speed: 1 done, -1 the speed did not settle.
int16_t Teco7300_StartSpindle(int16_t direction, int16_t wait);

}  // namespace qv
