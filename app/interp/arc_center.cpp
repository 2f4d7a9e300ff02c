/*
 * Finds the arc centres by stepping from the chord's midpoint along its perpendicular, both ways,
 * then orders the two by the sweep in the programmed direction. On overflow the error routine is
 * called and the centres and the count keep the caller's values.
 */
#include "app/interp/arc_center.h"

#include <cmath>
#include <utility>

#include "app/config/error_handler.h"
#include "app/config/geometry.h"
#include "app/interp/state.h"
#include "app/screen.h"

namespace qv {

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;

bool Finite(std::initializer_list<float> values) {
    for (float v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// The common error routine, as for every run-time error; the count stays as
// the caller set it.
void ReportOverflow() {
    ErrorHandler(vb::kErrOverflow, "GetCenterPoints ( )", vb::ErrorDescription(vb::kErrOverflow));
}

}  // namespace

void GetCenterPoints(float X1, float Y1, float X2, float Y2, float R, float& CX1, float& CY1, float& CX2, float& CY2,
                     int16_t& Count) {
    const float mx = (X1 + X2) / 2;
    const float my = (Y1 + Y2) / 2;
    const float h = static_cast<float>(std::sqrt((X1 - mx) * (X1 - mx) + (Y1 - my) * (Y1 - my)));
    // Tested first because a NaN fails every comparison below and would end as a plain count of 0.
    if (!Finite({mx, my, h})) return ReportOverflow();

    if (h <= 0) {
        MsgBox("The R-parameter can only be used when the start and end points are different.\r\n\r\n"
               "To draw a complete circle, use I and/or J parameters.",
               vbCritical, "G02/G03 Command");
        Count = 0;
        return;
    }

    if (R > h) {
        const float d = static_cast<float>(std::sqrt(R * R - h * h));
        // A level chord would divide by zero, so its perpendicular is set upright.
        const float a = std::fabs(Y2 - Y1) > 0.00001f ? static_cast<float>(std::atan(-(X2 - X1) / (Y2 - Y1))) : kPi / 2;
        float c1x = mx + d * static_cast<float>(std::cos(a));
        float c1y = my + d * static_cast<float>(std::sin(a));
        float c2x = mx - d * static_cast<float>(std::cos(a));
        float c2y = my - d * static_cast<float>(std::sin(a));
        if (!Finite({d, a, c1x, c1y, c2x, c2y})) return ReportOverflow();

        float a1 = GetAngle(X1, Y1, c1x, c1y);
        float a2 = GetAngle(X2, Y2, c1x, c1y);
        bool exchange = false;
        // One added turn makes the sweep positive. From (0, 0) to (10, 0) with R 13, the first
        // centre is (5, 12); clockwise about it the sweep is some 315 degrees, so (5, -12) takes
        // its place.
        if (gInterp.GCode == 2) {
            if (a1 < a2) a1 += kTwoPi;
            exchange = a1 - a2 > kPi;
        } else if (gInterp.GCode == 3) {
            if (a2 < a1) a2 += kTwoPi;
            exchange = a2 - a1 > kPi;
        }
        if (exchange) {
            std::swap(c1x, c2x);
            std::swap(c1y, c2y);
        }
        CX1 = c1x;
        CY1 = c1y;
        CX2 = c2x;
        CY2 = c2y;
        Count = 2;
        return;
    }

    // R is at most h here, so this forgives a radius rounded slightly short: 4.99995 for a half
    // chord of 5 still gives the midpoint. The second centre is left unset.
    if (std::fabs(R - h) <= 0.0001f) {
        CX1 = mx;
        CY1 = my;
        Count = 1;
    } else {
        Count = 0;
    }
}

}  // namespace qv
