#pragma once
// The tool path on the work area Picture1 (gScreen.canvas) and the tool's
// position there.
#include <cstdint>

namespace qv {

// Draws the current move from the last plotted point to the move's target
// (target less the coordinate offset) while a run or a typed block is in
// progress, and records the target as the display's tool position and last
// plotted point. Pumps window events at its start and end when `pump` is
// non-zero. Returns 0.
int16_t DrawToolPath(int16_t pump);

// Puts the tool at the current target without drawing a path: the work
// area's current point and the display's tool position.
void ShowToolPosition();

}  // namespace qv
