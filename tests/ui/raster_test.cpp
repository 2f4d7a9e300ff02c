#include "app/display/ui/raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace qv {
namespace {

struct Image {
    Image(int w, int h) : pixels(size_t(w) * h, 0), target{pixels.data(), w, w, h} {}
    uint32_t At(int x, int y) const { return pixels[size_t(y) * target.stride + x]; }
    std::vector<uint32_t> pixels;
    PixelTarget target;
};

double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay, l2 = dx * dx + dy * dy;
    double t = l2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / l2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

TEST(Raster, CapsuleIsEveryPixelWithinTheRadiusOfTheSegment) {
    std::mt19937 random(17);
    std::uniform_real_distribution<double> at(-10, 50), radius(0.5, 12);
    for (int n = 0; n < 300; ++n) {
        Image image(40, 30);
        double ax = at(random), ay = at(random), bx = at(random), by = at(random);
        if (n % 5 == 0) by = ay;  // level
        if (n % 7 == 0) bx = ax;  // upright
        if (n % 11 == 0) bx = ax, by = ay;  // a disc
        const double r = radius(random);
        FillCapsule(image.target, ax, ay, bx, by, r, 1);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                const double d = SegmentDistance(x + 0.5, y + 0.5, ax, ay, bx, by);
                if (std::fabs(d - r) < 1e-9) continue;  // on the edge: either way
                ASSERT_EQ(image.At(x, y), d < r ? 1u : 0u)
                    << n << ": " << ax << "," << ay << " " << bx << "," << by << " r " << r << " at " << x << "," << y;
            }
    }
}

TEST(Raster, AContinuedPathLeavesItsStartAsTheLastSegmentPaintedIt) {
    std::mt19937 random(5);
    std::uniform_real_distribution<double> at(0, 40);
    for (int n = 0; n < 100; ++n) {
        Image whole(40, 30), continued(40, 30);
        const double ax = at(random), ay = at(random), bx = at(random), by = at(random), cx = at(random),
                     cy = at(random);
        FillCapsule(whole.target, ax, ay, bx, by, 6.5, 1);
        FillCapsule(whole.target, bx, by, cx, cy, 6.5, 1);
        FillCapsule(continued.target, ax, ay, bx, by, 6.5, 1);
        FillCapsule(continued.target, bx, by, cx, cy, 6.5, 1, false);
        ASSERT_EQ(whole.pixels, continued.pixels) << n;
    }
}

// The capsule as a row-by-row hull of the two end discs and the sides of
// the swept rectangle, every row worked out in full: what the fill must paint
// to the pixel, however it gets there.
void ReferenceCapsule(Image& image, double ax, double ay, double bx, double by, double r, uint32_t color,
                      bool startDisc) {
    const PixelTarget& t = image.target;
    const double dx = bx - ax, dy = by - ay, length = std::sqrt(dx * dx + dy * dy);
    if (length == 0) startDisc = true;
    struct Side {
        double x, y, slope, yLo, yHi;
    };
    std::vector<Side> sides;
    const auto side = [&](double px, double py, double qx, double qy) {
        if (py != qy) sides.push_back({px, py, (qx - px) / (qy - py), std::min(py, qy), std::max(py, qy)});
    };
    if (length > 0) {
        const double nx = -dy / length * r, ny = dx / length * r;
        side(ax + nx, ay + ny, bx + nx, by + ny);
        side(ax - nx, ay - ny, bx - nx, by - ny);
        if (!startDisc) side(ax + nx, ay + ny, ax - nx, ay - ny);
    }
    const auto disc = [&](double cx, double cy, double yc, double& lo, double& hi) {
        const double d = yc - cy;
        if (std::fabs(d) > r) return;
        const double half = std::sqrt(r * r - d * d);
        lo = std::min(lo, cx - half);
        hi = std::max(hi, cx + half);
    };
    for (int y = 0; y < t.height; ++y) {
        const double yc = y + 0.5;
        double lo = HUGE_VAL, hi = -HUGE_VAL;
        if (startDisc) disc(ax, ay, yc, lo, hi);
        disc(bx, by, yc, lo, hi);
        for (const Side& e : sides) {
            if (yc < e.yLo || yc > e.yHi) continue;
            const double x = e.x + (yc - e.y) * e.slope;
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
        if (length > 0 && dy == 0 && std::fabs(yc - ay) <= r) {
            lo = std::min(lo, std::min(ax, bx));
            hi = std::max(hi, std::max(ax, bx));
        }
        // Pixel x when its centre lies in [lo, hi].
        if (lo > hi) continue;
        const double first = std::max(0.0, std::ceil(lo - 0.5)), last = std::min(t.width - 1.0, std::floor(hi - 0.5));
        for (double x = first; x <= last; ++x) image.pixels[size_t(y) * t.stride + size_t(x)] = color;
    }
}

// The fill works most rows out by a shorter road and writes spans in wide
// stores; on every kind of segment it paints exactly the reference's pixels.
TEST(Raster, CapsuleMatchesTheRowByRowReference) {
    struct Case {
        double ax, ay, bx, by, r;
        bool startDisc;
        const char* why;
    };
    const Case table[] = {
        {5, 5, 60, 40, 4, true, "a long slant: most rows between the ends"},
        {5, 40, 60, 5, 4, false, "rising, the start disc left out: the side across the start"},
        {20, 2.5, 20, 45.5, 3.5, true, "upright, ends on row centres"},
        {20.5, 10, 21, 40, 4, false, "nearly upright, ends on pixel edges"},
        {0, 10, 70, 10, 5, true, "level: every row within the radius of both ends"},
        {10, 10, 10, 10, 6.5, true, "no length: a disc"},
        {-500, -300, 600, 400, 3, true, "both ends far outside, the middle across the image"},
        {30, -20, 35, 80, 9.5, false, "rows above and below the image"},
        {3, 3, 8, 9, 0.5, true, "narrower than a pixel"},
        {10, 10.5, 50, 14.5, 2, true, "rows exactly the radius from an end"},
        {10, 10, 50, 10.000001, 2, true, "a hair off level"},
        {1, 1, 64, 48, 20, false, "wider than the spans fill in one go"},
    };
    for (const Case& c : table) {
        Image filled(64, 48), reference(64, 48);
        FillCapsule(filled.target, c.ax, c.ay, c.bx, c.by, c.r, 7, c.startDisc);
        ReferenceCapsule(reference, c.ax, c.ay, c.bx, c.by, c.r, 7, c.startDisc);
        EXPECT_EQ(filled.pixels, reference.pixels) << c.why;
    }
    std::mt19937 random(23);
    std::uniform_real_distribution<double> at(-40, 100), radius(0.5, 16);
    for (int n = 0; n < 20000; ++n) {
        Image filled(64, 48), reference(64, 48);
        double ax = at(random), ay = at(random), bx = at(random), by = at(random), r = radius(random);
        if (n % 4 == 0) ax = std::round(ax * 2) / 2, ay = std::round(ay * 2) / 2, bx = std::round(bx * 2) / 2,
                        by = std::round(by * 2) / 2, r = std::round(r * 2) / 2;  // on pixel edges and centres
        if (n % 9 == 0) by = ay;
        if (n % 10 == 0) bx = ax;
        const bool startDisc = n % 3 != 0;
        FillCapsule(filled.target, ax, ay, bx, by, r, 7, startDisc);
        ReferenceCapsule(reference, ax, ay, bx, by, r, 7, startDisc);
        ASSERT_EQ(filled.pixels, reference.pixels)
            << n << ": " << ax << "," << ay << " " << bx << "," << by << " r " << r << " start " << startDisc;
    }
}

// Boxes of every width from one pixel up, at the image's edges too.
TEST(Raster, BoxesCoverEveryPixelTheyTouch) {
    for (double left : {-3.0, 0.0, 0.4, 7.0}) {
        for (int width = 0; width < 45; ++width) {
            Image image(40, 6);
            FillRect(image.target, left, 1.5, left + width + 0.25, 3, 9);
            for (int y = 0; y < 6; ++y)
                for (int x = 0; x < 40; ++x) {
                    const bool inside = y >= 1 && y <= 2 && x >= std::floor(left) && x < left + width + 0.25;
                    ASSERT_EQ(image.At(x, y), inside ? 9u : 0u) << left << " + " << width << " at " << x << "," << y;
                }
        }
    }
}

TEST(Raster, ThinLinesAndBoxesStayInside) {
    Image image(10, 10);
    ThinLine(image.target, -5.5, 2.5, 15.5, 2.5, 7);
    for (int x = 0; x < 10; ++x) EXPECT_EQ(image.At(x, 2), 7u);
    ThinLine(image.target, 0.5, 0.5, 9.5, 9.5, 3);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(image.At(i, i), 3u);
    FillRect(image.target, 4, 4, 4, 4, 5);  // no width: one pixel
    EXPECT_EQ(image.At(4, 4), 5u);
    EXPECT_EQ(image.At(5, 4), 0u);
    FillRect(image.target, -1e5, 6, 1e5, 8, 9);
    for (int x = 0; x < 10; ++x) EXPECT_EQ(image.At(x, 7), 9u);
    EXPECT_EQ(image.At(0, 8), 0u);
}

}  // namespace
}  // namespace qv
