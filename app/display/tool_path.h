#pragma once
// The tool path on the work area Picture1 (gScreen.canvas) as a run draws it,
// move by move; the tool's position without a path is ShowToolPosition
// (tool_marker.h).
#include <cstdint>

#include "app/display/state.h"
#include "app/display/tool_marker.h"

namespace qv {

// Draws the current move from the last drawn point to the move's target
// (target less the coordinate offset) while a run or a typed block is in
// progress. On a mill: cuts in the depth colour as wide as the tool, plunges
// as discs, nothing for rapids, moves above the material dotted or not at
// all, and the Z ruler's marker and depth box; on a plasma table torch-on
// moves in green and the torch picture. Then records the target as the
// display's tool position and last plotted point. Pumps window events at its
// start and end when `pump` is non-zero. Returns 0.
int16_t DrawToolPath(int16_t pump);

// One move drawn as DrawToolPath draws it, from the last drawn point to
// `move`'s target, whatever the run state.
void DrawMove(const DrawnMove& move);

// The widest path a move draws, in pixels.
inline constexpr int kMaxPenWidth = 1000;

}  // namespace qv
