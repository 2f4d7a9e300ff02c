#include "app/wizards/dxf/dxf_arcs.h"

#include <cmath>
#include <numbers>

namespace qv {

namespace {

// Half the last of the five decimals the arc blocks are written with.
constexpr double kLeastBend = 0.000005;

double Degrees(double radians) { return radians * 180 / std::numbers::pi; }

}  // namespace

double TurnDegrees(double degrees) {
    const double d = std::fmod(degrees, 360.0);
    return d < 0 ? d + 360 : d;
}

double SweepDegrees(double startDegrees, double endDegrees) {
    const double sweep = TurnDegrees(endDegrees - startDegrees);
    return sweep == 0 ? 360 : sweep;
}

void ForEachArcExtreme(double cx, double cy, double r, double startDegrees, double endDegrees,
                       const std::function<void(double, double)>& measure) {
    const double sweep = SweepDegrees(startDegrees, endDegrees);
    const double reach[4][2] = {{cx + r, cy}, {cx, cy + r}, {cx - r, cy}, {cx, cy - r}};
    for (int k = 0; k < 4; ++k)
        if (TurnDegrees(90.0 * k - startDegrees) <= sweep) measure(reach[k][0], reach[k][1]);
}

BulgeArc ArcOfBulge(double x0, double y0, double x1, double y1, double bulge) {
    BulgeArc arc;
    const double dx = x1 - x0, dy = y1 - y0;
    const double chord = std::hypot(dx, dy);
    if (!std::isfinite(bulge) || !(chord > 0) || std::fabs(bulge) * chord / 2 < kLeastBend) return arc;
    // The centre lies on the chord's perpendicular bisector, to the left of
    // the way from start to end for a counter-clockwise arc of less than a
    // half turn; a bulge of 1 is a half circle around the chord's middle.
    const double offset = (1 - bulge * bulge) / (4 * bulge);
    arc.isArc = true;
    arc.counterClockwise = bulge > 0;
    arc.cx = (x0 + x1) / 2 - offset * dy;
    arc.cy = (y0 + y1) / 2 + offset * dx;
    arc.r = chord * (1 + bulge * bulge) / (4 * std::fabs(bulge));
    const double a0 = Degrees(std::atan2(y0 - arc.cy, x0 - arc.cx));
    const double a1 = Degrees(std::atan2(y1 - arc.cy, x1 - arc.cx));
    arc.fromDegrees = arc.counterClockwise ? a0 : a1;
    arc.toDegrees = arc.counterClockwise ? a1 : a0;
    return arc;
}

}  // namespace qv
