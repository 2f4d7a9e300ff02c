#include "app/display/ui/raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace qv {

namespace {

// Whole pixels of a span's ends without the library's rounding: a value is
// first brought within [-1, size], where a conversion to int cannot
// overflow, and a value outside it gives the same span as it would (none, or
// one cut at the image's edge).
double Within(double v, int size) { return v > -1 ? (v < size ? v : size) : -1; }
int Ceil(double v) {
    const int t = static_cast<int>(v);
    return t + (t < v);
}
int Floor(double v) {
    const int t = static_cast<int>(v);
    return t - (t > v);
}

// Pixels x0..x1 of a row (x0 <= x1) in stores of four that may overlap:
// where the spans of a path end varies from row to row, a loop's count
// would be guessed wrong again and again, so spans up to sixteen pixels take
// the same four stores whatever their length.
void FillRun(uint32_t* row, int x0, int x1, uint32_t color) {
    uint32_t* const p = row + x0;
    const size_t n = static_cast<size_t>(x1 - x0) + 1;
    const uint32_t four[4] = {color, color, color, color};
    if (n < 4) {
        p[0] = color;
        p[n / 2] = color;
        p[n - 1] = color;
    } else if (n <= 16) {
        std::memcpy(p, four, sizeof four);
        std::memcpy(p + std::min<size_t>(4, n - 4), four, sizeof four);
        std::memcpy(p + (n < 8 ? 0 : n - 8), four, sizeof four);
        std::memcpy(p + n - 4, four, sizeof four);
    } else {
        uint32_t* const last = p + n - 4;
        for (uint32_t* q = p; q < last; q += 4) std::memcpy(q, four, sizeof four);
        std::memcpy(last, four, sizeof four);
    }
}

void Span(const PixelTarget& t, int y, double left, double right, uint32_t color) {
    const int x0 = std::max(0, Ceil(Within(left - 0.5, t.width)));
    const int x1 = std::min(t.width - 1, Floor(Within(right - 0.5, t.width)));
    if (x0 <= x1) FillRun(t.pixels + static_cast<size_t>(y) * t.stride, x0, x1, color);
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
        bool Meets(double yc) const { return !(yc < yLo || yc > yHi); }
        double At(double yc) const { return x + (yc - y) * slope; }
    } sides[3];
    int nSides = 0;
    const auto side = [&](double px, double py, double qx, double qy) {
        if (py == qy) return false;  // level: the other sides bound its rows
        sides[nSides++] = {px, py, (qx - px) / (qy - py), std::min(py, qy), std::max(py, qy)};
        return true;
    };
    bool alongSides = false;  // both sides along the segment are there
    if (length > 0) {
        const double nx = -dy / length * radius, ny = dx / length * radius;
        alongSides = side(ax + nx, ay + ny, bx + nx, by + ny);
        alongSides = side(ax - nx, ay - ny, bx - nx, by - ny) && alongSides;
        if (!startDisc) side(ax + nx, ay + ny, ax - nx, ay - ny);
    }
    const bool level = length > 0 && dy == 0;
    const auto row = [&](int y) {
        const double yc = y + 0.5;
        double lo = HUGE_VAL, hi = -HUGE_VAL;
        if (startDisc) DiscSpan(ax, ay, radius, yc, lo, hi);
        DiscSpan(bx, by, radius, yc, lo, hi);
        for (int i = 0; i < nSides; ++i) {
            const Side& e = sides[i];
            if (!e.Meets(yc)) continue;
            const double x = e.At(yc);
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
        // A level segment: the rectangle spans the row between its ends.
        if (level && std::fabs(yc - ay) <= radius) {
            lo = std::min(lo, std::min(ax, bx));
            hi = std::max(hi, std::max(ax, bx));
        }
        if (lo <= hi) Span(t, y, lo, hi, color);
    };
    if (!alongSides || !(radius > 0)) {
        for (int y = y0; y <= y1; ++y) row(y);
        return;
    }
    // Most rows lie farther than the radius from both ends, where neither
    // disc reaches and both sides along the segment cross the row: only
    // those two give the span. Each condition holds from some row on or up
    // to some row, so these rows are one run; the run's first and last rows
    // are found where the arithmetic puts them and then checked with the same
    // comparisons as a whole row makes, so that every row is painted as that
    // would paint it.
    const double top = std::min(ay, by), bottom = std::max(ay, by);
    const Side &s = sides[0], &u = sides[1];
    const auto between = [&](int y) {
        const double yc = y + 0.5;
        return yc - top > radius && bottom - yc > radius && s.Meets(yc) && u.Meets(yc);
    };
    const double from = std::max({top + radius, s.yLo, u.yLo}), to = std::min({bottom - radius, s.yHi, u.yHi});
    const auto clamp = [](double v, double lo, double hi) { return v > lo ? (v < hi ? v : hi) : lo; };
    int m0 = static_cast<int>(std::ceil(clamp(from - 0.5, y0, y1 + 1.0)));
    int m1 = static_cast<int>(std::floor(clamp(to - 0.5, y0 - 1.0, y1)));
    while (m0 <= m1 && !between(m0)) ++m0;
    while (m1 >= m0 && !between(m1)) --m1;
    if (m0 <= m1) {
        while (m0 > y0 && between(m0 - 1)) --m0;
        while (m1 < y1 && between(m1 + 1)) ++m1;
    }
    for (int y = y0; y < m0; ++y) row(y);
    const Side* across = nSides == 3 ? &sides[2] : nullptr;  // the start's, where its disc is left out
    for (int y = m0; y <= m1; ++y) {
        const double yc = y + 0.5;
        if (across && across->Meets(yc)) {
            row(y);
            continue;
        }
        const double a = s.At(yc), b = u.At(yc);
        const double lo = std::min(std::min(HUGE_VAL, a), b), hi = std::max(std::max(-HUGE_VAL, a), b);
        if (lo <= hi) Span(t, y, lo, hi, color);
    }
    for (int y = std::max(m1 + 1, m0); y <= y1; ++y) row(y);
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
    if (xa > xb) return;
    for (int y = ya; y <= yb; ++y) FillRun(t.pixels + static_cast<size_t>(y) * t.stride, xa, xb, color);
}

}  // namespace qv
