#pragma once
// The TECO 7300CV spindle drive on the spindle port: frequency, run, stop.
// The link is opened by Teco7300_InitComm (app/machine/spindle_drives.h).
#include <cstdint>

namespace qv {

// Writes the drive's frequency command from the RPM (its magnitude); with
// `wait` non-zero and the drive running watches the speed settle (window
// events run meanwhile).
void Teco7300_SetSpeed(int32_t rpm, int16_t wait);
// Commands the drive to stop; with `wait` non-zero watches it run down.
void Teco7300_StopSpindle(int16_t wait);
// Runs the drive in `direction` (1 forward, 2 reverse; 0 or less stops);
// with `wait` non-zero watches it come up to speed: 1 done, -1 the speed did
// not settle within 60 s. A drive that does not report running after the run
// command is reconnected once.
int16_t Teco7300_StartSpindle(int16_t direction, int16_t wait);

}  // namespace qv
