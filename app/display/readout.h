#pragma once
// The digital read-out of the main window.
#include <cstdint>

namespace qv {

// Shows the work position (the machine position, or in graphics-only work the
// simulated tool position, plus the coordinate offsets) in lblCounterX ..
// lblCounterA, "#0.0000" in inches and "##0.000" in millimetres. In machine
// mode the work position also becomes the drawn tool position. Pumps window
// events afterwards when `pump` is non-zero.
void UpdateDRO(int16_t pump);

}  // namespace qv
