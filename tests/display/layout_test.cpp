#include "app/display/layout.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

constexpr float kTol = 0.0005f;

LayoutInput Client(double w, double h, bool fullScreen = false, bool edit = false) {
    LayoutInput in;
    in.ScaleWidth = w;
    in.ScaleHeight = h;
    in.FullScreenCounters = fullScreen;
    in.EditMode = edit;
    return in;
}

// The window as designed, 689 x 497, at 96 dots per inch.
TEST(MainLayout, NormalAtTheDesignSize) {
    const MainLayout l = ComputeLayout(Client(689, 497), MainLayout{});
    struct Value {
        const char* name;
        float got, want;
    } values[] = {
        {"lblCounterX left", l.Counter[0].Left, 460.52f},
        {"lblCounterX top", l.Counter[0].Top, 32},
        {"lblCounterX width", l.Counter[0].Width, 220.48f},
        {"lblCounterX height", l.Counter[0].Height, 49.7f},
        {"lblCounterX font", l.Counter[0].FontSize, 33.072f},
        {"Label1 font", l.Letter[0].FontSize, 29.072f},
        {"Label1 width", l.Letter[0].Width, 29.072f},
        {"Label1 height", l.Letter[0].Height, 39.2472f},
        {"Label1 left", l.Letter[0].Left, 421.448f},
        {"Label1 top", l.Letter[0].Top, 35},
        {"lblCounterY top", l.Counter[1].Top, 84.7f},
        {"lblCounterZ top", l.Counter[2].Top, 137.4f},
        {"lblCounterA top", l.Counter[3].Top, 190.1f},
        {"Label4 top", l.Letter[3].Top, 193.1f},
        {"lblCounterA font", l.Counter[3].FontSize, 33.072f},
        {"Frame1 left", l.Frame1.Left, 421.448f},
        {"Frame1 top", l.Frame1.Top, 243.8f},
        {"Frame1 width", l.Frame1.Width, 259.552f},
        {"lblGcodeFile width (twips)", l.lblGcodeFile.Width, 2723.28f},
        {"Label8 width (twips)", l.Label8.Width, 2723.28f},
        {"Frame2 top", l.Frame2.Top, 334.8f},
        {"Frame2 height", l.Frame2.Height, 105},
        {"buttonblocker width (twips)", l.buttonblockerWidth, 3300},
        {"hscrlOutputs width (twips)", l.hscrlOutputsWidth, 3623.28f},
        {"optGraphicsMode left", l.ModeButtonLeft[0], 450.52f},
        {"optMachineMode left", l.ModeButtonLeft[1], 528.52f},
        {"optMachandGraphMode left", l.ModeButtonLeft[2], 606.52f},
        {"Frame3 left", l.Frame3.Left, 322.448f},
        {"Picture1 width", l.Picture1.Width, 307.448f},
        {"CncDisp top", l.CncDisp.Top, 350},
        {"CncDisp height", l.CncDisp.Height, 121},
        {"CncDisp width", l.CncDisp.Width, 403.448f},
        {"status font", l.Caption[kLineColumn].FontSize, 8.6814f},
        {"lblLineStat height", l.Value[kLineColumn].Height, 18.6814f},
        {"lblLineStat top", l.Value[kLineColumn].Top, 331.3186f},
        {"lblLineNum top", l.Caption[kLineColumn].Top, 314.6372f},
        {"lblLineNum height", l.Caption[kLineColumn].Height, 16.6814f},
        {"lblLineNum width", l.Caption[kLineColumn].Width, 55.12f},
        {"lblIncAbsMode left", l.Caption[kModeColumn].Left, 63.12f},
        {"lblMove left", l.Caption[kMoveColumn].Left, 111.35f},
        {"lblPlane left", l.Caption[kPlaneColumn].Left, 159.58f},
        {"lblUnit left", l.Caption[kUnitColumn].Left, 207.81f},
        {"lblUnit width", l.Caption[kUnitColumn].Width, 41.34f},
        {"lblSpindle left", l.Caption[kSpindleColumn].Left, 249.15f},
        {"lblFeed left", l.Caption[kFeedColumn].Left, 304.27f},
        {"lblLoopCtr left", l.Caption[kLoopColumn].Left, 352.5f},
        {"lblLoopStat left", l.Value[kLoopColumn].Left, 352.5f},
        {"lblLoopStat top", l.Value[kLoopColumn].Top, 331.3186f},
        {"cmdFullScreenEdit left", l.cmdFullScreenEdit.Left, 393.84f},
        {"cmdFullScreenEdit top", l.cmdFullScreenEdit.Top, 330},
        {"cmdFullScreenEdit width", l.cmdFullScreenEdit.Width, 20},
        {"Picture1 height", l.Picture1.Height, 279.6372f},
        {"Frame3 height", l.Frame3.Height, 287.6372f},
        {"Picture3 height (twips)", l.Picture3Height, 3969.558f},
        {"ProgressBar1 top", l.ProgressBarTop, 482},
        {"ProgressBar1 height", l.ProgressBarHeight, 13},
    };
    for (const Value& v : values) EXPECT_NEAR(v.got, v.want, kTol) << v.name;
    EXPECT_TRUE(l.hscrlOutputsShown);
    EXPECT_EQ(l.W, 689);
    EXPECT_EQ(l.H, 497);
}

TEST(MainLayout, FullScreenCountersAtTheDesignSize) {
    MainLayout before = ComputeLayout(Client(689, 497), MainLayout{});
    const MainLayout l = ComputeLayout(Client(689, 497, true), before);
    struct Value {
        const char* name;
        float got, want;
    } values[] = {
        {"lblCounterX left", l.Counter[0].Left, 124.02f},
        {"lblCounterX top", l.Counter[0].Top, 59.64f},
        {"lblCounterX width", l.Counter[0].Width, 496.08f},
        {"lblCounterX height", l.Counter[0].Height, 89.46f},
        {"lblCounterX font", l.Counter[0].FontSize, 62.622f},
        {"letters font", l.Letter[2].FontSize, 58.622f},
        {"letters width", l.Letter[0].Width, 58.622f},
        {"letters height", l.Letter[0].Height, 79.1397f},
        {"letters left", l.Letter[0].Left, 55.398f},
        {"lblCounterY top", l.Counter[1].Top, 159.1f},
        {"lblCounterZ top", l.Counter[2].Top, 258.56f},
        {"lblCounterA top", l.Counter[3].Top, 358.02f},
        {"optGraphicsMode left", l.ModeButtonLeft[0], 507},
        {"optMachineMode left", l.ModeButtonLeft[1], 585},
        {"optMachandGraphMode left", l.ModeButtonLeft[2], 663},
        {"Frame1 left", l.Frame1.Left, 55.398f},
        {"Frame1 width", l.Frame1.Width, 625.602f},
        {"Frame2 height", l.Frame2.Height, 82},
    };
    for (const Value& v : values) EXPECT_NEAR(v.got, v.want, kTol) << v.name;
    EXPECT_FALSE(l.hscrlOutputsShown);
    // The left-hand side is not laid out: it keeps the normal layout's places.
    EXPECT_EQ(l.CncDisp.Top, before.CncDisp.Top);
    EXPECT_EQ(l.Picture1.Width, before.Picture1.Width);
    EXPECT_EQ(l.Frame3.Left, before.Frame3.Left);
    EXPECT_EQ(l.Caption[kFeedColumn].Left, before.Caption[kFeedColumn].Left);
}

TEST(MainLayout, EditModeGivesTheEditorTheLeftSide) {
    const MainLayout normal = ComputeLayout(Client(689, 497), MainLayout{});
    const MainLayout l = ComputeLayout(Client(689, 497, false, true), normal);
    EXPECT_NEAR(l.Counter[0].Left, 460.52f, kTol);
    EXPECT_NEAR(l.CncDisp.Top, 32, kTol);
    EXPECT_NEAR(l.CncDisp.Height, 439, kTol);
    EXPECT_NEAR(l.CncDisp.Width, 403.448f, kTol);
    EXPECT_NEAR(l.cmdFullScreenEdit.Width, 30, kTol);
    EXPECT_NEAR(l.cmdFullScreenEdit.Left, 411.448f, kTol);
    EXPECT_NEAR(l.cmdFullScreenEdit.Top, 441, kTol);
    // The status rows are hidden in edit mode and stay where they were.
    EXPECT_EQ(l.Value[kLineColumn].Top, normal.Value[kLineColumn].Top);
    EXPECT_EQ(l.Picture1.Height, normal.Picture1.Height);
}

TEST(MainLayout, CapsOfALargeWindow) {
    const MainLayout l = ComputeLayout(Client(1600, 900), MainLayout{});
    EXPECT_FLOAT_EQ(l.Counter[0].Width, 400);
    EXPECT_FLOAT_EQ(l.Counter[0].Height, 80);
    EXPECT_FLOAT_EQ(l.Counter[0].Left, 1192);
    EXPECT_FLOAT_EQ(l.Counter[0].FontSize, 56);
    EXPECT_FLOAT_EQ(l.Letter[0].FontSize, 52);
    EXPECT_NEAR(l.Letter[0].Height, 70.2f, kTol);
    EXPECT_FLOAT_EQ(l.Letter[0].Left, 1130);
    EXPECT_FLOAT_EQ(l.Counter[3].Top, 281);
    EXPECT_FLOAT_EQ(l.Frame1.Width, 462);
    EXPECT_TRUE(l.hscrlOutputsShown);
    EXPECT_FLOAT_EQ(l.buttonblockerWidth, 385 * 15);
    EXPECT_FLOAT_EQ(l.Caption[kLineColumn].Width, 90);  // capped
    EXPECT_NEAR(l.Caption[kLineColumn].FontSize, 12.6f, kTol);
    EXPECT_NEAR(l.Value[kLineColumn].Height, 22.6f, kTol);
    const float widths[kStatusColumns] = {90, 112, 112, 112, 96, 128, 112, 96};
    for (int c = 0; c < kStatusColumns; ++c) EXPECT_FLOAT_EQ(l.Caption[c].Width, widths[c]) << c;
}

TEST(MainLayout, OutputViewportAtTheEdgeOfEightButtons) {
    struct Case {
        float frameWidth;
        bool scrollShown;
        float frameHeight, viewportTwips;
    } cases[] = {
        {464, false, 82, 6600},  // 8 fit
        {463, true, 105, 5775},  // 7 fit
    };
    for (const Case& c : cases) {
        const OutputViewport v = OutputViewportFor(c.frameWidth, 15);
        EXPECT_EQ(v.hscrlOutputsShown, c.scrollShown) << c.frameWidth;
        EXPECT_FLOAT_EQ(v.frameHeight, c.frameHeight) << c.frameWidth;
        EXPECT_FLOAT_EQ(v.buttonblockerWidth, c.viewportTwips) << c.frameWidth;
        EXPECT_FLOAT_EQ(v.hscrlOutputsWidth, (c.frameWidth - 18) * 15) << c.frameWidth;
    }
    // Every resize scrolls back to the first button.
    MainLayout before;
    before.buttonframeLeft = -2475;
    before.hscrlOutputsValue = 2;
    const MainLayout l = ComputeLayout(Client(1600, 900), before);
    EXPECT_EQ(l.buttonframeLeft, 0);
    EXPECT_EQ(l.hscrlOutputsValue, 0);
}

TEST(MainLayout, FileNameLabelsTakeOneOrTwoLines) {
    EXPECT_FLOAT_EQ(FileLabelLayoutHeight(2295, 25, 999), 345);  // 91.8 -> 92
    EXPECT_FLOAT_EQ(FileLabelLayoutHeight(2295, 26, 999), 450);  // 88.27 -> 88
    EXPECT_FLOAT_EQ(FileLabelLayoutHeight(2295, 0, 999), 999);   // empty: unchanged
    EXPECT_FLOAT_EQ(FileLabelLayoutHeight(10, 40, 345), 450);    // r = 0 also gets two lines
    // The layout applies it to both labels with their captions.
    LayoutInput in = Client(689, 497);
    in.lblGcodeFileCaption = std::string(40, 'A');  // 2723.28 / 40 = 68
    MainLayout before;
    before.Label8.Height = 999;
    const MainLayout l = ComputeLayout(in, before);
    EXPECT_FLOAT_EQ(l.lblGcodeFile.Height, 450);
    EXPECT_FLOAT_EQ(l.Label8.Height, 999);
}

// The status bar's panels fill the client width, the two pictures at the
// right end; a run's progress bar ends where panel 2 (the status text) ends,
// clear of the tool line in panel 1 while the window is wide enough for both.
TEST(MainLayout, StatusPanelsAndTheRunsProgressBarFollowTheWidth) {
    const struct {
        double w;
        float toolLine, statusText, barLeft;
    } cases[] = {
        {689, 256, 385, 480},   // the design width
        {1024, 390, 586, 815},
        {1921, 749, 1124, 1712},
        {100, 20, 32, -109},    // narrower than the bar: its right edge still meets panel 2's
        {30, 0, 0, -161},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.w);
        const MainLayout l = ComputeLayout(Client(c.w, 497), MainLayout{});
        EXPECT_EQ(l.StatusPanel[1].Left, 0);
        EXPECT_EQ(l.StatusPanel[1].Width, c.toolLine);
        EXPECT_EQ(l.StatusPanel[2].Left, c.toolLine);
        EXPECT_EQ(l.StatusPanel[2].Width, c.statusText);
        EXPECT_EQ(l.StatusPanel[3].Left, c.toolLine + c.statusText);
        EXPECT_EQ(l.StatusPanel[4].Left, l.StatusPanel[3].Left + 24);
        EXPECT_EQ(l.StatusPanel[4].Width, 24);
        EXPECT_EQ(l.ProgressBarRunLeft, c.barLeft);
        EXPECT_EQ(l.ProgressBarRunLeft + kProgressBarWidth, l.StatusPanel[2].Left + l.StatusPanel[2].Width);
    }
}

TEST(MainLayout, MinimisedMovesOnlyTheProgressBar) {
    const MainLayout normal = ComputeLayout(Client(689, 497), MainLayout{});
    LayoutInput in = Client(0, 0);
    in.Minimized = true;
    const MainLayout l = ComputeLayout(in, normal);
    EXPECT_EQ(l.W, 689);
    EXPECT_EQ(l.Counter[0].Left, normal.Counter[0].Left);
    EXPECT_EQ(l.CncDisp.Top, normal.CncDisp.Top);
    // A client height of 0 would put the bar above the window: it stays at the top.
    EXPECT_EQ(l.ProgressBarTop, 0);
    EXPECT_EQ(l.ProgressBarHeight, 13);
}

TEST(MainLayout, TinyClientAreasClampSizesAndFonts) {
    for (double w : {100.0, 20.0, 0.0}) {
        for (bool fullScreen : {false, true}) {
            const MainLayout l = ComputeLayout(Client(w, w * 0.7, fullScreen), MainLayout{});
            for (const LabelBox& b : l.Counter) {
                EXPECT_GE(b.Width, 0) << w;
                EXPECT_GE(b.Height, 0) << w;
                EXPECT_GE(b.FontSize, 1) << w;
            }
            for (const LabelBox& b : l.Letter) {
                EXPECT_GE(b.FontSize, 1) << w;
                EXPECT_GE(b.Width, 0) << w;
            }
            for (const Box& b : {l.Frame1, l.Frame2, l.Picture1, l.CncDisp, l.Frame3}) {
                EXPECT_GE(b.Width, 0) << w;
                EXPECT_GE(b.Height, 0) << w;
            }
            EXPECT_GE(l.lblGcodeFile.Width, 0);
            EXPECT_GE(l.buttonblockerWidth, 0);
            EXPECT_GE(l.hscrlOutputsWidth, 0);
            EXPECT_GE(l.Picture3Height, 0);
            for (const LabelBox& b : l.Caption) EXPECT_GE(b.FontSize, 1);
        }
    }
    // W = 100: Frame3 would start left of the window and Picture1 get a
    // negative width; the file label would be negative too.
    const MainLayout l = ComputeLayout(Client(100, 70), MainLayout{});
    EXPECT_LT(l.Frame3.Left, 0);
    EXPECT_EQ(l.Picture1.Width, 0);
    EXPECT_EQ(l.lblGcodeFile.Width, 0);
}

TEST(MainLayout, AtOtherScreenResolutions) {
    // At 120 dots per inch (12 twips per pixel) the editor of the edit layout
    // starts 40 pixels down, and the frames' insides scale with the pixel.
    LayoutInput in = Client(689, 497, false, true);
    in.TwipsPerPixelX = in.TwipsPerPixelY = 12;
    const MainLayout l = ComputeLayout(in, MainLayout{});
    EXPECT_FLOAT_EQ(l.CncDisp.Top, 40);
    EXPECT_NEAR(l.lblGcodeFile.Width, (259.552f - 78) * 12, 0.01f);
}

TEST(FileLabelRule, FontAndHeightByTwipsPerCharacter) {
    struct Case {
        float width;
        size_t length;
        int threshold;
        bool changes;
        float font, height;
    } cases[] = {
        {4000, 40, 170, true, 8, 345},    // r = 100
        {3600, 40, 170, true, 8, 450},    // r = 90
        {6400, 40, 170, true, 8, 345},    // r = 160: Label8
        {6400, 40, 150, true, 10, 345},   //          lblGcodeFile
        {12040, 40, 170, true, 12, 345},  // r = 301
        {12000, 40, 170, true, 10, 345},  // r = 300
        {3680, 40, 170, true, 8, 345},    // r = 92
        {40, 40, 170, true, 8, 450},      // r = 1
        {10, 40, 170, false, 0, 0},       // r = 0: unchanged
        {4000, 0, 170, false, 0, 0},      // empty caption
    };
    for (const Case& c : cases) {
        float font = 0, height = 0;
        EXPECT_EQ(FileLabelFit(c.width, c.length, c.threshold, font, height), c.changes) << c.width;
        if (!c.changes) continue;
        EXPECT_EQ(font, c.font) << c.width << " " << c.threshold;
        EXPECT_EQ(height, c.height) << c.width;
    }
}

TEST(OutputStrip, ScrollPositionsSlideTheButtons) {
    // Frame2 wide enough for 5 slots (5 x 58 = 290 pixels).
    EXPECT_FLOAT_EQ(OutputStripLeft(0, 300, 15), 0);
    EXPECT_FLOAT_EQ(OutputStripLeft(1, 300, 15), -2 * 55 * 15);
    EXPECT_FLOAT_EQ(OutputStripLeft(2, 300, 15), -2475);
}

}  // namespace
}  // namespace qv
