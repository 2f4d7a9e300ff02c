#include "app/display/grid.h"

#include "app/display/work_area_redraw.h"
#include "app/display/work_area_setup.h"
#include <algorithm>
#include <limits>
#include <sstream>

#include "tests/display/work_area_fixture.h"

namespace qv {
namespace {

using Calls = std::vector<std::string>;

TEST(GridSteps, AutoGridByHalfTheVisibleWidth) {
    struct Case {
        float halfWidth, major, minor;
    } cases[] = {
        {1000.5f, 1000, 200}, {1000, 500, 100}, {501, 500, 100}, {300, 200, 50}, {150, 100, 25},
        {60, 50, 10},         {25, 20, 5},      {10.95f, 10, 2.5f}, {10, 5, 1},   // exactly 10: the row for 10 needs more
        {5.942f, 5, 1},       {2, 1, 0.25f},    {0.75f, 0.5f, 0.1f}, {0.3f, 0.25f, 0.05f}, {0.2f, 0.1f, 0.025f},
        {0.1f, 0.05f, 0.01f}, {0.05f, 0.05f, 0.01f}, {0, 0.05f, 0.01f},
    };
    for (const Case& c : cases) {
        const GridSteps s = AutoGridSteps(c.halfWidth);
        EXPECT_EQ(s.major, c.major) << c.halfWidth;
        EXPECT_EQ(s.minor, c.minor) << c.halfWidth;
    }
}

TEST(GridSteps, RulerByTheBlankHeight) {
    struct Case {
        float height, major, minor;
    } cases[] = {
        {10, 10, 2.5f}, {4, 5, 1}, {2, 1, 0.25f}, {1, 1, 0.25f}, {0.4f, 0.5f, 0.1f},
        {0.3f, 0.25f, 0.5f},  // the minor step of this row is larger than its major step
        {0.1f, 0.1f, 0.025f}, {0.05f, 0.05f, 0.01f},
    };
    for (const Case& c : cases) {
        const GridSteps s = RulerGridSteps(c.height);
        EXPECT_EQ(s.major, c.major) << c.height;
        EXPECT_EQ(s.minor, c.minor) << c.height;
    }
}

TEST(GridSteps, WalksStopAtTheWindowTheCapAndWhereAddingNoLongerAdvances) {
    EXPECT_EQ(GridPositions(-0.95f, 20.95f, 2.5f, 100),
              (std::vector<float>{-2.5f, 0, 2.5f, 5, 7.5f, 10, 12.5f, 15, 17.5f, 20}));
    EXPECT_EQ(GridPositions(0, 1e6f, 1, 5).size(), 5u);
    EXPECT_EQ(GridPositions(1e30f, 2e30f, 1, 1000).size(), 1u);  // 1e30 + 1 is 1e30
    EXPECT_TRUE(GridPositions(0, 1, 0, 100).empty());
    EXPECT_TRUE(GridPositions(0, 1, -1, 100).empty());
    // Steps that float cannot hold exactly: the walk from below 0 misses 0 by
    // a rounding error, and the line there must still be the zero line.
    const struct {
        float from, step;
    } crossings[] = {{-0.95f, 0.1f}, {-0.95f, 0.025f}, {-1.05f, 0.2f}, {-3.3f, 0.05f}, {-3.3f, 0.3f}};
    for (const auto& c : crossings) {
        const std::vector<float> walk = GridPositions(c.from, 1, c.step, 1000);
        EXPECT_NE(std::find(walk.begin(), walk.end(), 0.0f), walk.end()) << c.from << " by " << c.step;
    }
    // Minor lines only 2 pixels apart or more; else the major lines alone.
    EXPECT_EQ(WalkStep(0.5f, 1, 0.25), 0.5f);
    EXPECT_EQ(WalkStep(0.5f, 1, 0.3), 1);
    EXPECT_EQ(WalkStep(0.5f, 1, 0.6), 0);
    EXPECT_EQ(WalkStep(0.5f, 0.25f, 0.3), 0);  // a finer major step does not help
}

class Grid : public test::WorkAreaTest {
protected:
    void SetUp() override {
        WorkAreaTest::SetUp();
        gParams.ShowGrid = 1;
    }
    // A window of `width` world units across 600 x 400 pixels, starting at x0.
    void Window(float x0, float width) {
        WorkAreaGeometry& g = gDisplay.WorkArea;
        g.ViewPixWidth = 600;
        g.ViewPixHeight = 400;
        g.ViewXMin = x0;
        g.ViewXMax = x0 + width;
        g.ViewYMin = -0.5f;
        g.ViewYMax = -0.5f + width * 400 / 600;
        g.ViewScaleX = g.ViewScaleY = width / 600;
        picture.Scale(g.ViewXMin, g.ViewYMax, g.ViewXMax, g.ViewYMin);
        picture.ClearCalls();
        ruler.ClearCalls();
    }
    // The vertical lines: "x colour width".
    Calls Verticals() const {
        Calls out;
        int width = 1;
        for (const auto& c : picture.Calls()) {
            if (c.rfind("DrawWidth ", 0) == 0) width = std::stoi(c.substr(10));
            if (c.rfind("Line ", 0) != 0) continue;
            std::istringstream in(c.substr(5));
            double x1, y1, x2, y2, color;
            in >> x1 >> y1 >> x2 >> y2 >> color;
            if (x1 == x2) out.push_back(test::CanvasNumber(x1) + " " + test::CanvasNumber(color) + " " + std::to_string(width));
        }
        return out;
    }
    Calls Prints(const test::RecordingCanvas& canvas) const {
        Calls out;
        for (const auto& c : canvas.CallsOf("Print")) out.push_back(c.substr(c.rfind(' ') + 1));
        return out;
    }
};

TEST_F(Grid, AutoGridLinesColoursWidthsAndLabels) {
    Window(-0.95f, 21.9f);  // r = 10.95: major 10, minor 2.5
    DrawGrid();
    EXPECT_EQ(gParams.MajorGrid, 10);
    EXPECT_EQ(gParams.MinorGrid, 2.5f);
    EXPECT_EQ(Verticals(), (Calls{"-2.5 8421504 1", "0 8388608 3", "2.5 8421504 1", "5 8421504 1", "7.5 8421504 1",
                                  "10 0 2", "12.5 8421504 1", "15 8421504 1", "17.5 8421504 1", "20 0 2"}));
    // After every line the width is 1 again.
    EXPECT_EQ(picture.DrawWidth(), 1);
    // The X labels at the top edge, centred on the major lines; the Y labels
    // follow ("0.0", "10.0" ...).
    const Calls prints = Prints(picture);
    ASSERT_GE(prints.size(), 3u);
    EXPECT_EQ((Calls{prints[0], prints[1], prints[2]}), (Calls{"0.0", "10.0", "20.0"}));
    EXPECT_EQ(Of(picture, "Print")[0], "Print -1 14.1 0.0");  // ".0" is 2 characters wide, the top edge 14.1
    EXPECT_EQ(Of(picture, "Font"), (Calls{"Font 9 1 Courier"}));
    EXPECT_EQ(Of(ruler, "Font"), (Calls{"Font 8 1 Arial"}));
}

TEST_F(Grid, AfterAZoomTheZeroLineIsStillTheZeroLine) {
    Window(-0.95f, 1.8f);  // r = 0.9: major 0.5, minor 0.1, walked from -1.0 in float
    DrawGrid();
    ASSERT_EQ(gParams.MinorGrid, 0.1f);
    const Calls verticals = Verticals();
    EXPECT_NE(std::find(verticals.begin(), verticals.end(), "0 8388608 3"), verticals.end());
    for (const std::string& label : Prints(picture)) EXPECT_NE(label, "-0.0");
    const Calls prints = Prints(picture);
    EXPECT_NE(std::find(prints.begin(), prints.end(), "0.0"), prints.end());
}

TEST_F(Grid, RulerDepthsAndLabels) {
    struct Case {
        float height;
        Calls lines;  // "depth colour"
        Calls labels;
    } cases[] = {
        {0.3f, {"0 8388608", "0.5 0"}, {".", "-.5"}},
        {2, {"0 8388608", "0.25 8421504", "0.5 8421504", "0.75 8421504", "1 0", "1.25 8421504", "1.5 8421504",
             "1.75 8421504", "2 0", "2.25 8421504", "2.5 8421504", "2.75 8421504", "3 0", "3.25 8421504",
             "3.5 8421504", "3.75 8421504", "4 0"},
         {".", "-.25", "-.5", "-.75", "-1.", "-1.25", "-1.5", "-1.75", "-2.", "-2.25", "-2.5", "-2.75", "-3.",
          "-3.25", "-3.5", "-3.75", "-4."}},
    };
    for (const Case& c : cases) {
        gParams.PartDimZ = c.height;
        gDisplay.GridDirty = -1;
        ruler.pixelHeight = 300;
        Window(-0.95f, 21.9f);
        DrawGrid();
        EXPECT_EQ(gDisplay.GridDirty, 0);
        Calls lines;
        for (const auto& l : Of(ruler, "Line")) {
            std::istringstream in(l.substr(5));
            double x1, y1, x2, y2, color;
            in >> x1 >> y1 >> x2 >> y2 >> color;
            lines.push_back(test::CanvasNumber(y1 - c.height) + " " + test::CanvasNumber(color));
        }
        EXPECT_EQ(lines, c.lines) << c.height;
        EXPECT_EQ(Prints(ruler), c.labels) << c.height;
    }
    // The zero line is 2 wide.
    EXPECT_EQ(Of(ruler, "DrawWidth 2").size(), 1u);
}

TEST_F(Grid, UserStepsAndTheirLimits) {
    gParams.AutoGrid = 0;
    gParams.MinorGrid = 0.5f;
    gParams.MajorGrid = 1;
    Window(0, 6);  // 100 pixels a unit: every half unit
    DrawGrid();
    EXPECT_EQ(Verticals().size(), 13u);
    EXPECT_EQ(gParams.MinorGrid, 0.5f);  // a user grid is not overwritten

    // Half units 1.5 pixels apart: only the whole ones.
    Window(0, 400);
    DrawGrid();
    const Calls v = Verticals();
    EXPECT_TRUE(std::all_of(v.begin(), v.end(), [](const std::string& s) { return s.find(" 8421504 ") == std::string::npos; }));
    EXPECT_LE(v.size(), 302u);

    // Steps that the window cannot show finish at once: a 1e-6 step, a
    // window of 1e30 units.
    gParams.MinorGrid = 1e-6f;
    gParams.MajorGrid = 1e-5f;
    Window(0, 6);
    DrawGrid();
    EXPECT_TRUE(Verticals().empty());
    gParams.MinorGrid = 0.5f;
    gParams.MajorGrid = 1;
    Window(-1e30f, 2e30f);
    DrawGrid();
    EXPECT_TRUE(Verticals().empty());
    gParams.AutoGrid = 1;
    DrawGrid();  // auto: major 1000 every 3e27 pixels... none is 2 pixels from the next
    EXPECT_TRUE(Verticals().empty());
    EXPECT_EQ(picture.nonFinite, 0);
    EXPECT_TRUE(screen.dialogs.Messages().empty());
}

TEST_F(Grid, BadStepsGoToTheErrorRoutine) {
    gParams.AutoGrid = 0;
    struct Case {
        float minor, major;
        const char* error;
    } cases[] = {
        {0, 1, "frmMain.DrawGrid ( )\r\n\r\nError #11 :  Division by zero"},
        {-0.5f, 1, "frmMain.DrawGrid ( )\r\n\r\nError #5 :  Invalid procedure call or argument"},
        {0.5f, 0, "frmMain.DrawGrid ( )\r\n\r\nError #11 :  Division by zero"},
        {std::numeric_limits<float>::infinity(), 1, "frmMain.DrawGrid ( )\r\n\r\nError #5 :  Invalid procedure call or argument"},
    };
    for (const Case& c : cases) {
        gParams.MinorGrid = c.minor;
        gParams.MajorGrid = c.major;
        Window(0, 6);
        screen.dialogs.Answer(vbYes);
        DrawGrid();
        EXPECT_TRUE(Of(picture, "Line").empty()) << c.minor << " " << c.major;
        EXPECT_EQ(ErrorTexts().at(ErrorTexts().size() - 2), c.error);
    }
}

TEST_F(Grid, ZoomedViewHasNoRulerScaleAndTorchNeither) {
    Window(-0.95f, 21.9f);
    gDisplay.ViewZoomed = 1;
    DrawGrid();
    EXPECT_FALSE(Of(picture, "Line").empty());
    EXPECT_TRUE(Of(ruler, "Line").empty());
    EXPECT_TRUE(Of(ruler, "Print").empty());
    gDisplay.ViewZoomed = 0;
    gParams.MachineType = "Torch";
    Window(-0.95f, 21.9f);
    DrawGrid();
    EXPECT_TRUE(Of(ruler, "Line").empty());
}

}  // namespace
}  // namespace qv
