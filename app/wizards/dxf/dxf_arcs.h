#pragma once
// The arcs of a drawing: how far an arc reaches (an arc's top may lie well
// above both its ends), and the arc that a polyline segment stands for when
// its starting vertex carries a bulge (group 42: the tangent of a quarter of
// the arc's angle, positive counter-clockwise).
#include <functional>

namespace qv {

// `degrees` turned into the range from 0 up to 360.
double TurnDegrees(double degrees);

// How far the counter-clockwise arc from `startDegrees` to `endDegrees`
// turns: more than 0 and at most 360; equal angles are a whole circle.
double SweepDegrees(double startDegrees, double endDegrees);

// Calls `measure` with each point at 0, 90, 180 and 270 degrees of the
// counter-clockwise arc around (cx, cy) from `startDegrees` to `endDegrees`
// that lies within it: with its two ends, the farthest it reaches in X and Y.
// Equal angles are a whole circle.
void ForEachArcExtreme(double cx, double cy, double r, double startDegrees, double endDegrees,
                     const std::function<void(double, double)>& measure);

struct BulgeArc {
    bool isArc = false;         // false: the segment is straight
    bool counterClockwise = false;
    double cx = 0, cy = 0, r = 0;
    // The angles of the arc's ends, counter-clockwise from the first to the
    // second (for a clockwise arc from the segment's end to its start).
    double fromDegrees = 0, toDegrees = 0;
};

// The arc from (x0, y0) to (x1, y1) with bulge `bulge`. A bulge that bends
// the segment by less than the last digit the program's numbers carry, or a
// segment of no length, leaves it straight.
BulgeArc ArcOfBulge(double x0, double y0, double x1, double y1, double bulge);

}  // namespace qv
