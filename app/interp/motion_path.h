#pragma once
// The decoder's moves: G00 to G03 and G92, and the rotary scaling G72.
#include <cstdint>

namespace qv {

// G 0..3 and 92: reads the block's words; with an axis or centre word the
// cross-slide warning, then the straight move (G00, G01), the position
// setting (G92) or the arc (G02, G03).
void MotionPath(int16_t g);

// G72: the A word becomes the rotary scale (0 and a missing A end the run).
void RotaryScaling();

}  // namespace qv
