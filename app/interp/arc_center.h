#pragma once
// Centres of an arc given by its end point and a radius (R word).
#include <cstdint>

namespace qv {

// The centres of the circles of radius R through (X1, Y1) and (X2, Y2), in the
// two coordinates of the arc's plane. Count: 2 (the first centre gives the arc
// of at most 180 degrees in the direction of gInterp.GCode, 2 clockwise or 3
// counter-clockwise), 1 (R is half the chord: the midpoint), or 0 (R too
// small). Coinciding points are reported to the operator and give 0.
void GetCenterPoints(float X1, float Y1, float X2, float Y2, float R, float& CX1, float& CY1, float& CX2, float& CY2,
                     int16_t& Count);

}  // namespace qv
