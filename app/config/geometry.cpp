/*
 * Works out the direction of a segment and draws an arrow head from it, with angles in radians and
 * the head sized in pixels.
 */
#include "app/config/geometry.h"

#include <cmath>

namespace qv {

namespace {
constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kVerticalLimit = 0.00001f;
constexpr double kArrowPixels = 12.0;
}  // namespace

float GetAngle(float x1, float y1, float x2, float y2) {
    const float dX = x1 - x2;
    const float dY = y1 - y2;
    if (std::fabs(dX) >= kVerticalLimit) {
        // atan covers only -pi/2 to pi/2, so the signs choose the quadrant: dX 1, dY -1 gives
        // -pi/4 + 2 pi = 7 pi/4, and dX -1, dY -1 gives pi/4 + pi = 5 pi/4.
        const double a = std::atan(static_cast<double>(dY) / dX);
        if (dX >= 0) return static_cast<float>(dY >= 0 ? a : a + kTwoPi);
        return static_cast<float>(a + kPi);
    }
    const double sign = dY > 0 ? 1.0 : dY < 0 ? -1.0 : 0.0;
    return static_cast<float>(kPi - (static_cast<double>(kPi) / 2) * sign);
}

void DrawArrowHead(float x1, float y1, float x2, float y2, int32_t color, Canvas& picture) {
    if (x1 == x2 && y1 == y2) return;
    const double direction = GetAngle(x2, y2, x1, y1);
    const double strokeLength = picture.PixelsToScaleX(kArrowPixels);
    const double dX = static_cast<double>(x2) - x1;
    const double dY = static_cast<double>(y2) - y1;
    if (std::sqrt(dX * dX + dY * dY) <= 1.5 * strokeLength) return;
    for (const double side : {kPi / 9.0, -kPi / 9.0}) {
        // Adding pi turns the strokes back from the tip: a segment at 0 degrees gets them at 200
        // and 160.
        const double theta = direction + kPi + side;
        picture.Line(x2, y2, x2 + strokeLength * std::cos(theta), y2 + strokeLength * std::sin(theta), color);
    }
}

}  // namespace qv
