#pragma once
// The two small steps of every arc: its radius and the raw angles of its end
// points about a known centre, and one chord, drawn and/or cut.
#include <cstdint>

namespace qv {

// radius = the start point's distance from the centre; angle0 and angle1 the
// arctangents of the start and end point seen from the centre, between -pi/2
// and pi/2 (a point on the centre's -x side gets its mirror image's angle; the
// caller adds the half turns). x is the plane's first axis, y its second. A
// result that cannot be computed keeps its value.
void ArcRadiusAndAngles(float x0, float y0, float x1, float y1, float cx, float cy, float& radius, float& angle0,
                        float& angle1);

// One chord to XTarget..ATarget: drawn (and its time estimated) as the display
// mode asks, then moved by the linear-move executor in machine mode unless
// the controller cuts the whole arc itself (`BoardArc` true). `status` goes to
// the executor unchanged. MoveStop takes the chord's result while the run goes
// on.
void RunArcSegment(int16_t BoardArc, int16_t& status);

}  // namespace qv
