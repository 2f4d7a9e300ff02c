/*
 * Drives the mouse handlers of the work area and ZoomAboutCentre, then reads the resulting window
 * from gDisplay.WorkArea. A drag is a press, moves and a release; the pan button decides whether
 * the release shifts the window or zooms to the box. Handlers, window, toolbar and timer share
 * global state, so tests with several cases call SetUp again between them.
 */
#include "app/display/zoom_pan.h"

#include "app/mainwin/state.h"
#include "tests/display/work_area_fixture.h"

namespace qv {
namespace {

using Window = std::vector<float>;

class ZoomPan : public test::WorkAreaTest {
protected:
    // Gives round numbers to count with: 12 by 9 units on 480 by 360 pixels is 0.025 units a pixel
    // on both axes, at 4:3. The clock no longer moves when it is read, so the timer test decides
    // the elapsed time by Advance alone.
    void SetUp() override {
        WorkAreaTest::SetUp();
        clock.SetTickPerRead(0);
        picture.pixelWidth = 480;
        picture.pixelHeight = 360;
        WorkAreaGeometry& g = gDisplay.WorkArea;
        g.ViewPixWidth = 480;
        g.ViewPixHeight = 360;
        g.ViewXMin = 0;
        g.ViewXMax = 12;
        g.ViewYMin = 0;
        g.ViewYMax = 9;
        g.ViewScaleX = g.ViewScaleY = 0.025f;
        g.ZRulerXMax = 1.55f;
        g.ZRulerDepthMax = 2;
        picture.ClearCalls();
        ruler.ClearCalls();
    }
    Window View() const {
        const WorkAreaGeometry& g = gDisplay.WorkArea;
        return {g.ViewXMin, g.ViewXMax, g.ViewYMin, g.ViewYMax};
    }
    // Sends two moves, one to the midpoint and one to the end, which is why a zoom drag records
    // two Band calls.
    void Drag(float x1, float y1, float x2, float y2, int16_t button = 1) {
        Picture1_MouseDown(button, 0, x1, y1);
        Picture1_MouseMove(button, 0, (x1 + x2) / 2, (y1 + y2) / 2);
        Picture1_MouseMove(button, 0, x2, y2);
        Picture1_MouseUp(button, 0, x2, y2);
    }
};

// A drag of 0.1 units is 4 pixels and does nothing; 0.2 units is 8 pixels, and that much on one
// axis is enough. A box is widened to 4:3 about its centre: 6 by 2 needs a height of 6 * 3 / 4 =
// 4.5, so Y runs from 3 - 2.25 to 3 + 2.25. A pan moves the window against the drag: 1 to the
// right takes X from 0..12 to -1..11.
TEST_F(ZoomPan, DragTable) {
    struct Case {
        const char* name;
        bool pan;
        float x1, y1, x2, y2;
        Window window;
    } cases[] = {
        {"4 pixels each way", false, 2, 2, 2.1f, 2.1f, {0, 12, 0, 9}},
        {"box 6 x 2 widened in Y to 4:3", false, 2, 2, 8, 4, {2, 8, 0.75f, 5.25f}},
        {"the same box dragged back", false, 8, 4, 2, 2, {2, 8, 0.75f, 5.25f}},
        {"pan", true, 5, 5, 6, 4, {-1, 11, 1, 10}},
        {"a pan of 4 pixels", true, 5, 5, 5.1f, 5, {0, 12, 0, 9}},
        {"8 pixels one way", false, 2, 2, 2.2f, 2.05f, {2, 2.2f, 1.95f, 2.1f}},
        {"a flat box widened about its centre line", false, 2, 3, 8, 3, {2, 8, 0.75f, 5.25f}},
    };
    for (const Case& c : cases) {
        SetUp();
        ToolbarButton(13).Value = c.pan ? 1 : 0;
        Drag(c.x1, c.y1, c.x2, c.y2);
        const Window w = View();
        for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(w[i], c.window[i], 1e-5) << c.name << " " << i;
        // A flag left at 1 would make later redraws skip the ruler.
        EXPECT_EQ(gDisplay.ViewZoomed, 0) << c.name;
        // A zoom or pan redraws the work area and leaves the ruler alone.
        const bool changed = w != Window{0, 12, 0, 9};
        EXPECT_EQ(Of(picture, "Scale").size(), changed ? 1u : 0u) << c.name;
        EXPECT_TRUE(Of(ruler, "BoxFilled").empty()) << c.name;
        // The band showed while zooming, and went with the button.
        EXPECT_EQ(Of(picture, "Band").size(), c.pan ? 0u : 2u) << c.name;
        EXPECT_EQ(Of(picture, "HideBand").size(), 1u) << c.name;
    }
    // The scales after the pan follow the window over the layout's pixels.
    EXPECT_FLOAT_EQ(gDisplay.WorkArea.ViewScaleX, 6.0f / 480);
    EXPECT_FLOAT_EQ(gDisplay.WorkArea.ViewScaleY, 4.5f / 360);
}

// The factor multiplies the extent and the centre (6, 4.5) stays: 0.6667 gives a half width of
// 4.0002, so X runs from 1.9998 to 10.0002. A factor above 1 zooms out: 1.5 gives 6 - 9 = -3 to 6
// + 9 = 15.
TEST_F(ZoomPan, ZoomInAndOutAboutTheCentre) {
    ZoomAboutCentre(0.6667f);
    Window w = View();
    EXPECT_NEAR(w[0], 1.9998, 1e-5);
    EXPECT_NEAR(w[1], 10.0002, 1e-5);
    EXPECT_NEAR(w[2], 1.49985, 1e-5);
    EXPECT_NEAR(w[3], 7.50015, 1e-5);
    EXPECT_NEAR(gDisplay.WorkArea.ViewScaleX, 8.0004 / 480, 1e-7);
    // Without a fresh window the second factor would apply to the zoomed one and nearly undo it.
    SetUp();
    ZoomAboutCentre(1.5f);
    w = View();
    EXPECT_NEAR(w[0], -3, 1e-5);
    EXPECT_NEAR(w[1], 15, 1e-5);
    EXPECT_NEAR(w[2], -2.25, 1e-5);
    EXPECT_NEAR(w[3], 11.25, 1e-5);
}

TEST_F(ZoomPan, WhatTheHandlersIgnore) {
    // The right button: no band, no zoom.
    Drag(2, 2, 8, 4, 2);
    EXPECT_EQ(View(), (Window{0, 12, 0, 9}));
    EXPECT_TRUE(Of(picture, "Band").empty());
    // The line label hidden (edit mode, full-screen read-out): no band, a zoom all the same.
    Control(ControlId::lblLineStat).Visible = 0;
    Drag(2, 2, 8, 4);
    EXPECT_TRUE(Of(picture, "Band").empty());
    EXPECT_EQ(View(), (Window{2, 8, 0.75f, 5.25f}));

    // A run: nothing, and a band shown before is taken away.
    SetUp();
    Picture1_MouseDown(1, 0, 2, 2);
    Picture1_MouseMove(1, 0, 5, 5);
    // The run starts in the middle of a drag. The move and the release then each do no more than
    // hide the band, and the window stays.
    gInterp.ProgramRunning = -1;
    picture.ClearCalls();
    Picture1_MouseMove(1, 0, 8, 4);
    Picture1_MouseUp(1, 0, 8, 4);
    EXPECT_EQ(picture.Calls(), (std::vector<std::string>{"HideBand", "HideBand"}));
    EXPECT_EQ(View(), (Window{0, 12, 0, 9}));

    // Scales of 0 or a window turned round: ignored. A box too small: refused.
    struct Case {
        const char* name;
        float scale;
        Window window;
        float x1, y1, x2, y2;
    } cases[] = {
        {"zero scale", 0, {0, 12, 0, 9}, 2, 2, 8, 4},
        {"window turned round", 0.025f, {12, 0, 0, 9}, 2, 2, 8, 4},
        {"smaller than the smallest window", 1e-7f, {0, 4.8e-5f, 0, 3.6e-5f}, 0, 0, 2e-5f, 1e-5f},
    };
    // In the last row the box is 2e-5 / 1e-7 = 200 pixels wide, far more than a slip of the mouse,
    // so it is the size of the resulting window that gets it refused.
    for (const Case& c : cases) {
        SetUp();
        WorkAreaGeometry& g = gDisplay.WorkArea;
        g.ViewScaleX = g.ViewScaleY = c.scale;
        g.ViewXMin = c.window[0];
        g.ViewXMax = c.window[1];
        g.ViewYMin = c.window[2];
        g.ViewYMax = c.window[3];
        Drag(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(View(), c.window) << c.name;
        EXPECT_TRUE(Of(picture, "Scale").empty()) << c.name;
    }
}

// The block ends by elapsed time: 0.1 s is too early, 0.151 s is past the interval. The second
// drag works and finds the timer off although the test has not called tmrEditZoom_Timer.
TEST_F(ZoomPan, BlockedForAnIntervalAfterTheEditMode) {
    StartEditZoomTimer();
    clock.Advance(0.1);
    Drag(2, 2, 8, 4);
    EXPECT_EQ(View(), (Window{0, 12, 0, 9}));
    EXPECT_EQ(gMainWin.tmrEditZoomEnabled, -1);
    clock.Advance(0.051);  // past 150 ms: the tick has come
    Drag(2, 2, 8, 4);
    EXPECT_EQ(View(), (Window{2, 8, 0.75f, 5.25f}));
    EXPECT_EQ(gMainWin.tmrEditZoomEnabled, 0);
    // The view's own timer ticks the same way.
    StartEditZoomTimer();
    // No time has passed since the start; a direct tick ends the block at once.
    tmrEditZoom_Timer();
    EXPECT_FALSE(EditZoomTimerEnabled());
}

}  // namespace
}  // namespace qv
