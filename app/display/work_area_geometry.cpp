/*
 * Computes the layout, visible window, scales and ruler extents as plain arithmetic on values
 * handed in. FullBlankView does the whole job, building on CalcLayout, BlankCenter and
 * RulerExtents. ZoomWindow and PanWindow change only the four window bounds, so ScalesFromWindow
 * has to follow them before the world units per pixel match again. Functions that can refuse work
 * on copies or locals and store their results after the last check.
 */
#include "app/display/work_area_geometry.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "app/vb/vb.h"

namespace qv {

namespace {

bool FinitePositive(double v) { return std::isfinite(v) && v > 0; }

bool Finite(std::initializer_list<float> values) {
    return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

// A rounded pixel position for a 16-bit layout field.
bool Pixels(double v, int16_t& out) {
    const auto r = vb::CInt(v);
    if (!r.ok()) return false;
    out = r.value;
    return true;
}

// The smallest window extent anyone may zoom to, in world units: below it the
// work area shows nothing a machine could cut.
constexpr double kSmallestWindow = 1e-4;

}  // namespace

UserScale WorkAreaGeometry::PictureScale() const {
    // The height is negative because ViewYMin lies below ViewYMax: world Y grows upwards while
    // pixel rows count downwards.
    return {ViewXMin, ViewYMax, static_cast<double>(ViewXMax) - ViewXMin, static_cast<double>(ViewYMin) - ViewYMax,
            ViewPixWidth, ViewPixHeight};
}

float BlankCenter(int16_t origin, float dim) {
    // Code 2 has to be caught before the sign test, which would take it for a positive code. With
    // dim 300, code 1 gives 150, -1 gives -150 and 0 gives 0.
    if (origin == 2) return 0;
    const float sign = origin > 0 ? 1.0f : origin < 0 ? -1.0f : 0.0f;
    return sign * dim / 2;
}

bool CalcLayout(WorkAreaGeometry& g, double width, double height) {
    // A picture of 1000 x 800 pixels gives columns 80 and 920, rows 64 and 736, and a height span
    // from row 97 (72 + 25) to row 736.
    WorkAreaGeometry n = g;
    if (!Pixels(width, n.ViewPixWidth) || !Pixels(height, n.ViewPixHeight) || !Pixels(width * 0.08, n.DrawLeft) ||
        !Pixels(height * 0.08, n.DrawTop) || !Pixels(height * 0.09 + 25, n.ZDrawTop) ||
        !Pixels(width - width * 0.08, n.DrawRight) || !Pixels(height - height * 0.08, n.DrawBottom) ||
        !Pixels(height * 23 / 25, n.ZDrawBottom))
        return false;
    g = n;
    return true;
}

bool RulerExtents(float height, float& horizontal, float& vertical) {
    // A blank 20 high gives a vertical extent of 44. Zero, negative or NaN heights stop at the
    // next check, before the division.
    const float v = static_cast<float>(static_cast<double>(height) * 2.2);
    if (!FinitePositive(v)) return false;
    const float h = static_cast<float>(3735.0 / v / 1095.0);
    if (!FinitePositive(h)) return false;
    horizontal = h;
    vertical = v;
    return true;
}

bool FullBlankView(WorkAreaGeometry& g, double width, double height, const BlankSize& b) {
    if (!FinitePositive(b.PartDimX) || !FinitePositive(b.PartDimY) || !FinitePositive(b.PartDimZ)) return false;
    WorkAreaGeometry n = g;
    if (!CalcLayout(n, width, height)) return false;
    n.DrawPixWidth = static_cast<float>(n.DrawRight - n.DrawLeft);
    n.DrawPixHeight = static_cast<float>(n.DrawBottom - n.DrawTop);
    const float zSpan = static_cast<float>(n.ZDrawBottom - n.ZDrawTop);
    // A low picture can pass CalcLayout and still have no span, because of the fixed 25 pixels: at
    // a height of 30 both ends of the Z span round to row 28. This must be ruled out before the
    // divisions below.
    if (n.DrawPixWidth <= 0 || n.DrawPixHeight <= 0 || zSpan <= 0) return false;
    n.ViewPixCenterX = static_cast<float>((n.DrawLeft + n.DrawRight) / 2.0);
    n.ViewPixCenterY = static_cast<float>((n.DrawTop + n.DrawBottom) / 2.0);
    n.BlankCenterX = BlankCenter(b.XOrigin, b.PartDimX);
    n.BlankCenterY = BlankCenter(b.YOrigin, b.PartDimY);

    const float sx = b.PartDimX / n.DrawPixWidth;
    const float sy = b.PartDimY / n.DrawPixHeight;
    const float sz = b.PartDimZ / zSpan;
    // The largest ratio wins, so the blank fits both ways. A 420 x 168 x 20 blank in 1000 x 800
    // pixels gives 0.5, 0.25 and about 0.03, hence 0.5 units a pixel.
    float s = sx > sy ? sx : sy;
    if (sz > s) s = sz;
    if (!FinitePositive(s)) return false;
    n.ViewScaleX = n.ViewScaleY = s;

    const double w = n.ViewPixWidth, h = n.ViewPixHeight;
    // With that blank's centre at X 210 and pixel 500, the left bound is 210 - 0.5 * 500 = -40.
    // The right bound belongs to the last column, 999, and is 210 + 499 * 0.5 = 459.5.
    n.ViewXMin = static_cast<float>(n.BlankCenterX - static_cast<double>(s) * n.ViewPixCenterX);
    n.ViewXMax = static_cast<float>(n.BlankCenterX + (w - 1 - n.ViewPixCenterX) * s);
    n.ViewYMin = static_cast<float>(n.BlankCenterY - (h - 1 - n.ViewPixCenterY) * s);
    n.ViewYMax = static_cast<float>(n.BlankCenterY + static_cast<double>(s) * n.ViewPixCenterY);

    float horizontal = 0, vertical = 0;
    if (!RulerExtents(b.PartDimZ, horizontal, vertical)) return false;
    n.ZRulerXMin = 0;
    n.ZRulerXMax = horizontal;
    n.ZRulerDepthMin = 0;
    n.ZRulerDepthMax = b.PartDimZ + b.PartDimZ;
    if (!Finite({n.ViewXMin, n.ViewXMax, n.ViewYMin, n.ViewYMax, n.BlankCenterX, n.BlankCenterY, n.ZRulerDepthMax}) ||
        !(n.ViewXMin < n.ViewXMax) || !(n.ViewYMin < n.ViewYMax))
        return false;
    g = n;
    return true;
}

double MinimumExtent(double at, int pixels) {
    // Float steps grow with the distance from zero, and so does the limit: at 1000 across 1000
    // pixels it is about 0.48, while near zero the fixed minimum decides.
    return std::max(kSmallestWindow, 4.0 * std::max(pixels, 1) * FLT_EPSILON * std::fabs(at));
}

bool ZoomWindow(WorkAreaGeometry& g, double x1, double y1, double x2, double y2, double aspect) {
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2) ||
        !FinitePositive(aspect))
        return false;
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    const double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    const double boxWidth = x2 - x1, boxHeight = y2 - y1;
    if (boxWidth <= 0 && boxHeight <= 0) return false;
    if (boxHeight <= 0) {
        // A flat box: as high as the picture's aspect makes its width.
        y1 = cy - boxWidth / aspect / 2;
        y2 = cy + boxWidth / aspect / 2;
    } else if (boxWidth <= 0) {
        x1 = cx - boxHeight * aspect / 2;
        x2 = cx + boxHeight * aspect / 2;
    } else {
        // Only the side that is too short grows, so the whole box stays visible. A 4 x 1 box at
        // aspect 2 has r = 4: the height becomes 2 and the width stays 4.
        const double r = std::fabs(boxWidth / boxHeight);
        if (r > aspect) {
            y1 = cy - (cy - y1) * r / aspect;
            y2 = cy + (y2 - cy) * r / aspect;
        } else if (aspect > r) {
            x1 = cx - (cx - x1) * aspect / r;
            x2 = cx + (x2 - cx) * aspect / r;
        }
    }
    const float nx1 = static_cast<float>(x1), nx2 = static_cast<float>(x2);
    const float ny1 = static_cast<float>(y1), ny2 = static_cast<float>(y2);
    if (!Finite({nx1, nx2, ny1, ny2})) return false;
    // The extent is measured on the narrowed floats, since those are what the window keeps;
    // rounding can shrink or swallow a small box far from zero.
    if (static_cast<double>(nx2) - nx1 < MinimumExtent(std::max(std::fabs(x1), std::fabs(x2)), g.ViewPixWidth) ||
        static_cast<double>(ny2) - ny1 < MinimumExtent(std::max(std::fabs(y1), std::fabs(y2)), g.ViewPixHeight))
        return false;
    g.ViewXMin = nx1;
    g.ViewXMax = nx2;
    g.ViewYMin = ny1;
    g.ViewYMax = ny2;
    return true;
}

bool PanWindow(WorkAreaGeometry& g, double dx, double dy) {
    const float xMin = static_cast<float>(g.ViewXMin + dx), xMax = static_cast<float>(g.ViewXMax + dx);
    const float yMin = static_cast<float>(g.ViewYMin + dy), yMax = static_cast<float>(g.ViewYMax + dy);
    // The strict comparisons also catch a window whose two bounds round to the same float.
    if (!Finite({xMin, xMax, yMin, yMax}) || !(xMin < xMax) || !(yMin < yMax)) return false;
    g.ViewXMin = xMin;
    g.ViewXMax = xMax;
    g.ViewYMin = yMin;
    g.ViewYMax = yMax;
    return true;
}

void ScalesFromWindow(WorkAreaGeometry& g) {
    if (g.ViewPixWidth > 0) g.ViewScaleX = std::fabs(g.ViewXMax - g.ViewXMin) / g.ViewPixWidth;
    if (g.ViewPixHeight > 0) g.ViewScaleY = std::fabs(g.ViewYMax - g.ViewYMin) / g.ViewPixHeight;
}

}  // namespace qv
