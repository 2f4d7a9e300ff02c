#include "app/display/ui/raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qv {

namespace {

void Span(const PixelTarget& t, int y, double left, double right, uint32_t color) {
    const int x0 = std::max(0, static_cast<int>(std::ceil(left - 0.5)));
    const int x1 = std::min(t.width - 1, static_cast<int>(std::floor(right - 0.5)));
    uint32_t* row = t.pixels + static_cast<size_t>(y) * t.stride;
    for (int x = x0; x <= x1; ++x) row[x] = color;
}

// Widens [lo, hi] by the part of row yc inside the disc.
void DiscSpan(double cx, double cy, double r, double yc, double& lo, double& hi) {
    const double dy = yc - cy;
    if (std::fabs(dy) > r) return;
    const double half = std::sqrt(r * r - dy * dy);
    lo = std::min(lo, cx - half);
    hi = std::max(hi, cx + half);
}

}  // namespace

void FillCapsule(const PixelTarget& t, double ax, double ay, double bx, double by, double radius, uint32_t color,
                 bool startDisc) {
    const int y0 = std::max(0, static_cast<int>(std::ceil(std::min(ay, by) - radius - 0.5)));
    const int y1 = std::min(t.height - 1, static_cast<int>(std::floor(std::max(ay, by) + radius - 0.5)));
    if (y0 > y1) return;
    // The capsule is the two end discs and the rectangle swept between them,
    // all convex: a row's span is the hull of what the discs give and where
    // the row meets the rectangle's sides. The side across the end lies
    // inside the end disc, and so does the one across the start unless the
    // start disc is left out.
    const double dx = bx - ax, dy = by - ay;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length == 0) startDisc = true;
    struct Side {
        double x, y, slope, yLo, yHi;
    } sides[3];
    int nSides = 0;
    const auto side = [&](double px, double py, double qx, double qy) {
        if (py == qy) return;  // level: the other sides bound its rows
        sides[nSides++] = {px, py, (qx - px) / (qy - py), std::min(py, qy), std::max(py, qy)};
    };
    if (length > 0) {
        const double nx = -dy / length * radius, ny = dx / length * radius;
        side(ax + nx, ay + ny, bx + nx, by + ny);
        side(ax - nx, ay - ny, bx - nx, by - ny);
        if (!startDisc) side(ax + nx, ay + ny, ax - nx, ay - ny);
    }
    const bool level = length > 0 && dy == 0;
    for (int y = y0; y <= y1; ++y) {
        const double yc = y + 0.5;
        double lo = HUGE_VAL, hi = -HUGE_VAL;
        if (startDisc) DiscSpan(ax, ay, radius, yc, lo, hi);
        DiscSpan(bx, by, radius, yc, lo, hi);
        for (int i = 0; i < nSides; ++i) {
            const Side& e = sides[i];
            if (yc < e.yLo || yc > e.yHi) continue;
            const double x = e.x + (yc - e.y) * e.slope;
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
        // A level segment: the rectangle spans the row between its ends.
        if (level && std::fabs(yc - ay) <= radius) {
            lo = std::min(lo, std::min(ax, bx));
            hi = std::max(hi, std::max(ax, bx));
        }
        if (lo <= hi) Span(t, y, lo, hi, color);
    }
}

void ThinLine(const PixelTarget& t, double ax, double ay, double bx, double by, uint32_t color) {
    int x0 = static_cast<int>(std::floor(ax)), y0 = static_cast<int>(std::floor(ay));
    const int x1 = static_cast<int>(std::floor(bx)), y1 = static_cast<int>(std::floor(by));
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        if (x0 >= 0 && x0 < t.width && y0 >= 0 && y0 < t.height)
            t.pixels[static_cast<size_t>(y0) * t.stride + x0] = color;
        if (x0 == x1 && y0 == y1) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void FillRect(const PixelTarget& t, double x1, double y1, double x2, double y2, uint32_t color) {
    // Every pixel the box touches; a box of no width still covers a pixel.
    const auto range = [](double a, double b, int size, int& from, int& to) {
        const double lo = std::floor(std::min(a, b)), hi = std::ceil(std::max(a, b)) - 1;
        from = static_cast<int>(std::max(lo, 0.0));
        to = static_cast<int>(std::min(std::max(hi, lo), size - 1.0));
    };
    int xa, xb, ya, yb;
    range(x1, x2, t.width, xa, xb);
    range(y1, y2, t.height, ya, yb);
    for (int y = ya; y <= yb; ++y) {
        uint32_t* row = t.pixels + static_cast<size_t>(y) * t.stride;
        for (int x = xa; x <= xb; ++x) row[x] = color;
    }
}

}  // namespace qv
