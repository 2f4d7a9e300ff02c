#pragma once
// Switching the spindle through the controller outputs.
#include <cstdint>

namespace qv {

// Sets the spindle to 0 off, 1 forward or 2 reverse: output 5 off and 1 on
// (forward), output 1 off and 5 on (reverse), both off (off). The first start
// after a stop waits 1 s for the spin-up, pumping events. In pulse mode the
// start output is switched off again and a stop pulses output 4 for 0.25 s.
// Other values switch nothing. The spindle button's caption follows.
void SetSpindleState(int16_t state);

// Starts the spindle a program asked for, in the direction of SpindleState
// (machine mode only).
void SpindleOn();

}  // namespace qv
