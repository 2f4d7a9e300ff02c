#pragma once
// The Brisano 100 spindle drive on the spindle port: speed, run, stop. The
// link is opened by brInitComm (app/machine/spindle_drives.h).
#include <cstdint>
#include <string>

namespace qv {

// Sets the drive's speed from the RPM (its magnitude). Only a `wait` of 1
// waits (while a program runs) for the drive to reach it: 1 reached, -1 not;
// 0 without waiting.
int32_t brSetSpindleSpeed(int32_t rpm, int16_t wait);
// Stops the drive; returns the drive's reply as a number.
int32_t brSpindleStop();
// State 0 stops, 1 runs forward, 2 reverse; only a `wait` of 1 waits for the
// speed (1 reached, -1 not, 0 without waiting).
int32_t brSpindleControl(int16_t state, int16_t wait);

}  // namespace qv
