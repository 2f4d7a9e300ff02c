#pragma once
#include <cstdint>

#include "platform/canvas.h"

namespace qv {

// Direction of the vector from (x2, y2) to (x1, y1) in radians, 0 up to 2 pi.
// Within 0.00001 of vertical it is pi/2 above, 3 pi/2 below, pi for no length.
float GetAngle(float x1, float y1, float x2, float y2);

// Two strokes of 12 pixels, 20 degrees either side of the segment, at its end
// (x2, y2); nothing for a segment of 18 pixels or less.
void DrawArrowHead(float x1, float y1, float x2, float y2, int32_t color, Canvas& picture);

}  // namespace qv
