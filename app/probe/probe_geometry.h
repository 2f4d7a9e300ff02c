#pragma once
// The G68 and G69 blocks of a part program: a contour trace of a pocket
// (G68) or a boss (G69) into a pair of DXF files named for the time and the
// depth.
#include <cstdint>

namespace qv {

// Runs the block in gInterp.CurrentBlock; `g` is 68 or 69. Bad words stop
// the block with a message before anything moves.
void ProbeGeometryCommand(int16_t g);

}  // namespace qv
