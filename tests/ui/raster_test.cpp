#include "app/display/ui/raster.h"

#include <gtest/gtest.h>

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
