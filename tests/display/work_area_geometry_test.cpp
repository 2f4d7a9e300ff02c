#include "app/display/work_area_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qv {
namespace {

TEST(WorkAreaGeometry, WholeBlankViewOf600By400) {
    WorkAreaGeometry g;
    ASSERT_TRUE(FullBlankView(g, 600, 400, {10, 6, 1, 1, 1}));
    EXPECT_EQ(g.ViewPixWidth, 600);
    EXPECT_EQ(g.ViewPixHeight, 400);
    EXPECT_EQ(g.DrawLeft, 48);
    EXPECT_EQ(g.DrawRight, 552);
    EXPECT_EQ(g.DrawTop, 32);
    EXPECT_EQ(g.DrawBottom, 368);
    EXPECT_EQ(g.ZDrawTop, 61);
    EXPECT_EQ(g.ZDrawBottom, 368);
    EXPECT_EQ(g.DrawPixWidth, 504);
    EXPECT_EQ(g.DrawPixHeight, 336);
    EXPECT_EQ(g.ViewPixCenterX, 300);
    EXPECT_EQ(g.ViewPixCenterY, 200);
    EXPECT_FLOAT_EQ(g.ViewScaleX, 10.0f / 504);
    EXPECT_EQ(g.ViewScaleY, g.ViewScaleX);
    EXPECT_EQ(g.BlankCenterX, 5);
    EXPECT_EQ(g.BlankCenterY, 3);
    EXPECT_NEAR(g.ViewXMin, -0.95238, 1e-5);
    EXPECT_NEAR(g.ViewXMax, 10.93254, 1e-5);
    EXPECT_NEAR(g.ViewYMin, -0.94841, 1e-5);
    EXPECT_NEAR(g.ViewYMax, 6.96825, 1e-5);
    EXPECT_EQ(g.ZRulerXMin, 0);
    EXPECT_NEAR(g.ZRulerXMax, 1.55044, 1e-5);
    EXPECT_EQ(g.ZRulerDepthMin, 0);
    EXPECT_EQ(g.ZRulerDepthMax, 2);
    // The blank lies inside the window with the margins.
    EXPECT_LT(g.ViewXMin, 0);
    EXPECT_GT(g.ViewXMax, 10);

    // The user scale of the picture maps the window's corners on its pixels.
    const UserScale s = g.PictureScale();
    EXPECT_NEAR(s.ToPixelX(g.ViewXMin), 0, 1e-9);
    EXPECT_NEAR(s.ToPixelY(g.ViewYMax), 0, 1e-9);
    EXPECT_NEAR(s.ToWorldX(300), 5, 0.02);
    EXPECT_NEAR(s.ToWorldY(s.ToPixelY(3)), 3, 1e-5);
}

TEST(WorkAreaGeometry, OriginCodesPlaceTheBlank) {
    struct Case {
        int16_t code;
        float centre;  // of a blank 10 long
    } cases[] = {
        {1, 5}, {2, 0}, {-1, -5},
        {0, 0},    // not a code: its sign puts the centre at 0, like the centre code
        {3, 5},    // any other positive code goes like the left edge
        {-2, -5},  // any other negative one like the right edge
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BlankCenter(c.code, 10), c.centre) << c.code;
        WorkAreaGeometry g;
        ASSERT_TRUE(FullBlankView(g, 600, 400, {10, 6, 1, c.code, c.code})) << c.code;
        EXPECT_EQ(g.BlankCenterX, c.centre) << c.code;
        EXPECT_EQ(g.BlankCenterY, c.centre * 0.6f) << c.code;
        EXPECT_LT(g.ViewXMin, c.centre - 5) << c.code;
        EXPECT_GT(g.ViewXMax, c.centre + 5) << c.code;
    }
}

TEST(WorkAreaGeometry, OneScaleFromTheLargestRatio) {
    WorkAreaGeometry g;
    // Equal ratios keep the first; the height equal to them does not replace it.
    ASSERT_TRUE(FullBlankView(g, 600, 400, {5.04f, 3.36f, 3.07f, 2, 2}));
    EXPECT_FLOAT_EQ(g.ViewScaleX, 5.04f / 504);
    // A tall blank scales the plan view by its height: wide margins.
    ASSERT_TRUE(FullBlankView(g, 600, 400, {1, 1, 30.7f, 2, 2}));
    EXPECT_FLOAT_EQ(g.ViewScaleX, 0.1f);
    EXPECT_LT(g.ViewXMin, -25);
    // Both centres: symmetric up to the one pixel between W/2 and W-1-W/2.
    EXPECT_NEAR(g.ViewXMin + g.ViewXMax, -0.1f, 1e-5);
}

TEST(WorkAreaGeometry, RefusesWhatCannotBeShownAndKeepsThePrevious) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        double width, height;
        BlankSize blank;
    } cases[] = {
        {"zero blank", 600, 400, {0, 0, 0, 1, 1}},
        {"zero height", 600, 400, {10, 6, 0, 1, 1}},
        {"negative length", 600, 400, {-10, 6, 1, 1, 1}},
        {"not a number", 600, 400, {nan, 6, 1, 1, 1}},
        {"infinite width", 600, 400, {10, inf, 1, 1, 1}},
        {"height beyond the ruler's range", 600, 400, {10, 6, 3e38f, 1, 1}},
        {"no work area", 0, 0, {10, 6, 1, 1, 1}},
        {"no height for the depth span", 600, 20, {10, 6, 1, 1, 1}},
        {"beyond 16 bits", 40000, 400, {10, 6, 1, 1, 1}},
    };
    WorkAreaGeometry before;
    ASSERT_TRUE(FullBlankView(before, 600, 400, {4, 3, 2, 2, 2}));
    for (const Case& c : cases) {
        WorkAreaGeometry g = before;
        EXPECT_FALSE(FullBlankView(g, c.width, c.height, c.blank)) << c.name;
        EXPECT_EQ(g.ViewXMin, before.ViewXMin) << c.name;
        EXPECT_EQ(g.ViewScaleX, before.ViewScaleX) << c.name;
        EXPECT_EQ(g.DrawLeft, before.DrawLeft) << c.name;
    }
    // Huge but finite: shown, every value finite.
    WorkAreaGeometry g;
    ASSERT_TRUE(FullBlankView(g, 600, 400, {1e30f, 1e30f, 1e30f, 1, 1}));
    for (float v : {g.ViewXMin, g.ViewXMax, g.ViewYMin, g.ViewYMax, g.ViewScaleX, g.ZRulerXMax})
        EXPECT_TRUE(std::isfinite(v));
}

TEST(WorkAreaGeometry, ZoomBoxWidenedToTheAspectAboutItsCentre) {
    WorkAreaGeometry g;
    g.ViewPixWidth = 480;
    g.ViewPixHeight = 360;
    const auto window = [&] {
        return std::vector<float>{g.ViewXMin, g.ViewXMax, g.ViewYMin, g.ViewYMax};
    };
    // Wider than 4:3: taller about the centre. Corners in any order.
    ASSERT_TRUE(ZoomWindow(g, 8, 4, 2, 2, 480.0 / 360));
    EXPECT_EQ(window(), (std::vector<float>{2, 8, 0.75f, 5.25f}));
    // Taller: wider.
    ASSERT_TRUE(ZoomWindow(g, 0, 0, 3, 6, 480.0 / 360));
    EXPECT_EQ(window(), (std::vector<float>{-2.5f, 5.5f, 0, 6}));
    // Flat boxes widen about their centre line.
    ASSERT_TRUE(ZoomWindow(g, 0, 1, 8, 1, 480.0 / 360));
    EXPECT_EQ(window(), (std::vector<float>{0, 8, -2, 4}));
    ASSERT_TRUE(ZoomWindow(g, 1, 0, 1, 6, 480.0 / 360));
    EXPECT_EQ(window(), (std::vector<float>{-3, 5, 0, 6}));

    // Refused, window unchanged: a point, no aspect, not finite, too small.
    const std::vector<float> kept = window();
    EXPECT_FALSE(ZoomWindow(g, 1, 1, 1, 1, 480.0 / 360));
    EXPECT_FALSE(ZoomWindow(g, 0, 0, 1, 1, 0));
    EXPECT_FALSE(ZoomWindow(g, 0, 0, std::numeric_limits<double>::infinity(), 1, 1.5));
    EXPECT_FALSE(ZoomWindow(g, -3e38, -3e38, 3e38, 3e38, 1.5));  // the window would not be finite
    EXPECT_FALSE(ZoomWindow(g, 0, 0, 1e-6, 1e-6, 1));
    EXPECT_FALSE(ZoomWindow(g, 1e6, 1e6, 1e6 + 0.01, 1e6 + 0.01, 1));  // pixels no longer step apart
    EXPECT_EQ(window(), kept);
}

TEST(WorkAreaGeometry, PanAndScales) {
    WorkAreaGeometry g;
    g.ViewPixWidth = 480;
    g.ViewPixHeight = 360;
    g.ViewXMax = 12;
    g.ViewYMax = 9;
    ASSERT_TRUE(PanWindow(g, -1, 1));
    EXPECT_EQ((std::vector<float>{g.ViewXMin, g.ViewXMax, g.ViewYMin, g.ViewYMax}),
              (std::vector<float>{-1, 11, 1, 10}));
    ScalesFromWindow(g);
    EXPECT_FLOAT_EQ(g.ViewScaleX, 0.025f);
    EXPECT_FLOAT_EQ(g.ViewScaleY, 0.025f);
    EXPECT_FALSE(PanWindow(g, 3.4e38, 0));
    EXPECT_EQ(g.ViewXMin, -1);
    // A picture without pixels leaves the scales alone.
    g.ViewPixWidth = 0;
    g.ViewXMax = 100;
    ScalesFromWindow(g);
    EXPECT_FLOAT_EQ(g.ViewScaleX, 0.025f);
}

}  // namespace
}  // namespace qv
