/*
 * Checks what DrawToolPath and ShowToolPosition draw for a tool move on the plan picture and the
 * depth ruler. The fixture sets up a mill and its blank, Move sets the link targets as a run would
 * and calls DrawToolPath, and the tests read the recorded canvas calls and the positions kept in
 * gDisplay. Those positions carry over, so each move starts where the one before it ended, and
 * tests clear the recorded calls just before the move they measure.
 */
#include "app/display/tool_path.h"

#include "app/display/work_area_pictures.h"
#include "app/display/work_area_setup.h"
#include "app/mainwin/state.h"
#include <limits>

#include "tests/display/work_area_fixture.h"

namespace qv {
namespace {

using Calls = std::vector<std::string>;

class ToolPath : public test::WorkAreaTest {
protected:
    void SetUp() override {
        WorkAreaTest::SetUp();
        // Needs the blank and tool from the base SetUp. What it draws itself is cleared below, so
        // that tests see only the calls of their own moves.
        MillSetupScreen();  // 600 x 400 over a 10 x 6 x 1 blank: 0.0198413 inch a pixel
        gInterp.ProgramRunning = -1;
        gInterp.GCode = 1;
        picture.ClearCalls();
        ruler.ClearCalls();
    }
    // A move to (x, y, z) as the run sets it up: the Z word of the block
    // before is the last Z.
    void Move(float x, float y, float z, int16_t gcode = 1) {
        gInterp.GCode = gcode;
        // Has to be copied before ZTarget is overwritten; afterwards the last Z would equal the
        // new one and a plunge would look like a move at constant depth.
        gInterp.LastZParam = gLink.ZTarget;
        gLink.XTarget = x;
        gLink.YTarget = y;
        gLink.ZTarget = z;
        EXPECT_EQ(DrawToolPath(1), 0);
    }
};

TEST_F(ToolPath, NothingWithoutARunOrATypedBlock) {
    gInterp.ProgramRunning = 0;
    gLink.XTarget = 3;
    // The argument decides about the message pump, not the drawing: 1 pumps once even when there
    // is nothing to draw, and 0 below does not pump although the position moves.
    const int pumps = clock.PumpCount();
    EXPECT_EQ(DrawToolPath(1), 0);
    EXPECT_EQ(clock.PumpCount(), pumps + 1);
    EXPECT_TRUE(picture.Calls().empty());
    EXPECT_EQ(gDisplay.XGraphPos, 0);
    gInterp.InteractiveCommand = -1;
    DrawToolPath(0);
    EXPECT_EQ(clock.PumpCount(), pumps + 1);
    EXPECT_EQ(gDisplay.XGraphPos, 3);
}

TEST_F(ToolPath, CutsInTheDepthColourAsWideAsTheTool) {
    struct Case {
        // The colour number drops by 8192 for each quarter of the 1 inch blank: 8445760 at 0.25,
        // 8437568 at 0.5 and 8421184 at full depth. Below the blank it stays at the full-depth
        // value.
        float z;
        int32_t color;
    } cases[] = {{-0.25f, 8445760}, {-0.5f, 8437568}, {-1, 8421184}, {-1.5f, 8421184}, {-0.001f, 8453952}};
    float x = 0;
    for (const Case& c : cases) {
        picture.ClearCalls();
        x += 1;
        Move(x, 0, c.z);
        ASSERT_EQ(Of(picture, "Line").size(), 1u) << c.z;
        EXPECT_EQ(Of(picture, "Line")[0], "Line " + test::CanvasNumber(x - 1) + " 0 " + test::CanvasNumber(x) + " 0 " +
                                              std::to_string(c.color));
        EXPECT_EQ(Of(picture, "DrawWidth")[0], "DrawWidth 13");  // 0.25 / 0.0198413 = 12.6
        EXPECT_EQ(Of(picture, "FillColor").back(), "FillColor " + std::to_string(c.color));
    }
    // Five moves of 1 inch end at (5, 0). The 0.25 inch tool picture is centred there, so its left
    // edge is 5 - 0.125 = 4.875 and its top 0.125.
    EXPECT_EQ(gDisplay.XPlotPos, 5);
    EXPECT_EQ(gDisplay.ZPlotPos, -0.001f);
    EXPECT_EQ(gDisplay.LastPenX, 5);
    // The tool picture follows the pen.
    EXPECT_EQ(Of(picture, "PlaceImage 1").back(), "PlaceImage 1 4.875 0.125 0.25 0.25");
}

TEST_F(ToolPath, RulerMarkerCaptionsAndDepthBoxes) {
    ruler.imageSizes[kImage2] = {40, 50};
    Move(1, 0, -0.5f);
    // Side picture standing on the tip: bottom at ruler height 1.5.
    EXPECT_NEAR(gDisplay.Image2Top + gDisplay.Image2Height, 1.5f, 1e-6);
    EXPECT_EQ(gDisplay.Frame3Caption, "Z-Axis");
    // A box from the material top (1) down to the tip (1.5), 0.25 of the ruler wide.
    EXPECT_EQ(Of(ruler, "BoxFilled"), (Calls{"BoxFilled 0.581413 1 0.969022 1.5 8437568"}));
    // Ruler height is 1 - Z and the ruler runs from 0 to 2. A Z of -1.5 gives 2.5 and is out, -1
    // gives 2 and is still in, and 1.2 gives -0.2 and is out.
    Move(2, 0, -1.5f);
    EXPECT_EQ(gDisplay.Frame3Caption, "Out of Range");
    Move(3, 0, -1);
    EXPECT_EQ(gDisplay.Frame3Caption, "Z-Axis");
    Move(3, 0, 1.2f);
    EXPECT_EQ(gDisplay.Frame3Caption, "Out of Range");
    // Millimetres: a 6.35 mm tool is a quarter inch.
    ruler.ClearCalls();
    gParams.Units = "m";
    gParams.ToolDiameter[0] = 6.35f;
    Move(4, 0, -0.5f);
    EXPECT_EQ(Of(ruler, "BoxFilled"), (Calls{"BoxFilled 0.581413 1 0.969022 1.5 8437568"}));
}

TEST_F(ToolPath, RapidsDrawNothingButMoveThePen) {
    // Z is below the surface here, so it is the G0 that suppresses both the cut and the depth box.
    Move(2, 1, -0.1f, 0);
    EXPECT_TRUE(Of(picture, "Line").empty());
    EXPECT_EQ(Of(picture, "Current").back(), "Current 2 1");
    EXPECT_TRUE(Of(ruler, "BoxFilled").empty());
    EXPECT_EQ(gDisplay.LastPenX, 2);
}

TEST_F(ToolPath, AboveTheMaterialDottedOrNothing) {
    Move(2, 0, 0.2f);
    EXPECT_TRUE(Of(picture, "Line").empty());
    gParams.DashedLineToolUp = -1;
    picture.ClearCalls();
    Move(4, 0, 0.2f, 0);
    EXPECT_EQ(Of(picture, "Line"), (Calls{"Line 2 0 4 0 65280"}));
    // The dotted line is drawn at width 1, then width and style are put back; otherwise the next
    // cut would come out thin and dotted.
    EXPECT_EQ(Of(picture, "DrawWidth"), (Calls{"DrawWidth 13", "DrawWidth 1", "DrawWidth 13"}));
    EXPECT_EQ(Of(picture, "DrawStyle"), (Calls{"DrawStyle 2", "DrawStyle 0"}));
}

TEST_F(ToolPath, PlungesAreDiscs) {
    struct Case {
        bool thin, contourOpen, up;
        Calls circles;
        size_t lines;
    } cases[] = {
        {false, false, false, {"Circle 1 1 0.125 8444224"}, 0},
        {true, false, false, {"Circle 1 1 0.009904 8444224"}, 0},  // half a pixel
        {false, false, true, {}, 0},                                // coming up draws nothing
        {false, true, false, {}, 1},                                // a contour open: a cut of no length
    };
    for (const Case& c : cases) {
        SetUp();
        Menu(MenuId::mnuViewThinLines).Checked = c.thin ? -1 : 0;
        gLink.mContinuousContour.OpenParenIssued = c.contourOpen ? -1 : 0;
        Move(1, 1, c.up ? -0.5f : 0, 0);
        Move(1, 1, c.up ? 0 : -0.3f);
        picture.ClearCalls();
        Move(1, 1, c.up ? 0.1f : -0.3f);  // nothing further at the same point and depth
        EXPECT_TRUE(Of(picture, "Circle").empty());
        // Starts afresh because the first half has already made the plunge. The menu and contour
        // settings are given again after SetUp, which resets the program state.
        SetUp();
        Menu(MenuId::mnuViewThinLines).Checked = c.thin ? -1 : 0;
        gLink.mContinuousContour.OpenParenIssued = c.contourOpen ? -1 : 0;
        // Goes to the point first, so that the measured move changes Z alone; that is what makes
        // it a plunge.
        Move(1, 1, c.up ? -0.5f : 0, 0);
        picture.ClearCalls();
        Move(1, 1, c.up ? -0.2f : -0.3f);
        EXPECT_EQ(Of(picture, "Circle"), c.circles) << c.thin << c.contourOpen << c.up;
        EXPECT_EQ(Of(picture, "Line").size(), c.lines);
        if (!c.circles.empty()) {
            // Fill and width as they were.
            EXPECT_EQ(picture.DrawWidth(), 13);
            EXPECT_EQ(picture.FillStyle(), 1);
        }
    }
}

TEST_F(ToolPath, PlungeRecognisedUnderAWorkOffset) {
    gLink.XOffset = 2;
    gLink.YOffset = -1;
    gLink.ZOffset = 0.5f;
    // The offsets are subtracted from the targets: 3 - 2 = 1 and 0 - (-1) = 1, hence a disc at (1,
    // 1). Its colour is the one a plunge to -0.3 gets without offsets.
    Move(3, 0, 0, 0);
    picture.ClearCalls();
    Move(3, 0, -0.3f);  // down 0.3 into the material at the same place
    EXPECT_EQ(Of(picture, "Circle"), (Calls{"Circle 1 1 0.125 8444224"}));
    EXPECT_TRUE(Of(picture, "Line").empty());
}

TEST_F(ToolPath, SubPixelMovesKeepTheToolPictureAndTheRuler) {
    Move(1, 0, -0.5f);
    picture.ClearCalls();
    ruler.ClearCalls();
    // Moves 0.4 of a pixel: the cut is still drawn, but the tool picture and the ruler are left as
    // they are.
    Move(1 + 0.4f * 0.0198413f, 0, -0.5f);
    EXPECT_EQ(Of(picture, "Line").size(), 1u);
    EXPECT_TRUE(Of(picture, "PlaceImage").empty());
    EXPECT_TRUE(ruler.Calls().empty());
    // A pixel or more: both follow again.
    Move(1.1f, 0, -0.5f);
    EXPECT_FALSE(Of(picture, "PlaceImage 1").empty());
}

TEST_F(ToolPath, ArrowheadsOnlyOnThinFeedLines) {
    Menu(MenuId::mnuViewArrows).Checked = -1;
    Move(1, 0, -0.5f);
    EXPECT_EQ(Of(picture, "Line").size(), 1u);  // arrows without thin lines: none
    Menu(MenuId::mnuViewThinLines).Checked = -1;
    picture.ClearCalls();
    Move(2, 0, -0.5f);
    // One line is the cut and two are the arrowhead. The tool picture has to be placed after them,
    // as the last call.
    EXPECT_EQ(Of(picture, "Line").size(), 3u);
    EXPECT_EQ(Of(picture, "DrawWidth").back(), "DrawWidth 1");
    EXPECT_EQ(picture.Calls().back().rfind("PlaceImage", 0), 0u);
    picture.ClearCalls();
    Move(3, 0, -0.5f, 2);  // arcs never
    EXPECT_EQ(Of(picture, "Line").size(), 1u);
}

TEST_F(ToolPath, PenWidthStaysBetweenOneAndTheMaximum) {
    // 0.005 / 0.0198413 is about 0.25 pixel and is raised to 1. A zero scale gives infinity, 1e30
    // over 1e-30 overflows a float, and NaN fails every ordered comparison; all three must end at
    // 1000.
    struct Case {
        float diameter, scale;
        const char* width;
    } cases[] = {
        {0.005f, 0.0198413f, "DrawWidth 1"},  // below half a pixel
        {0.25f, 0, "DrawWidth 1000"},
        {1e30f, 1e-30f, "DrawWidth 1000"},
        {0.25f, std::numeric_limits<float>::quiet_NaN(), "DrawWidth 1000"},
    };
    for (const Case& c : cases) {
        picture.ClearCalls();
        gParams.ToolDiameter[0] = c.diameter;
        gDisplay.WorkArea.ViewScaleX = c.scale;
        Move(gLink.XTarget + 1, 0, -0.5f);
        EXPECT_EQ(Of(picture, "DrawWidth")[0], c.width) << c.diameter << " " << c.scale;
    }
    // A blank of no height: every cut is through the material.
    gParams.PartDimZ = 0;
    picture.ClearCalls();
    Move(gLink.XTarget + 1, 0, -0.5f);
    EXPECT_EQ(Of(picture, "Line")[0].substr(Of(picture, "Line")[0].rfind(' ') + 1), "8421184");
    EXPECT_EQ(picture.nonFinite + ruler.nonFinite, 0);
}

TEST_F(ToolPath, TorchLinesAndPictures) {
    gParams.MachineType = "TORCH";
    // For a torch the coolant state decides whether a move cuts. Z has no say: the moves at 5 and
    // -5 both draw a line.
    gMachine.CoolantState = 1;
    ruler.ClearCalls();
    Move(2, 1, 5);
    EXPECT_EQ(Of(picture, "Line"), (Calls{"Line 0 0 2 1 32768"}));
    EXPECT_EQ(Of(picture, "DrawWidth"), (Calls{"DrawWidth 13"}));
    ASSERT_EQ(Of(ruler, "LoadPicture").size(), 1u);
    EXPECT_NE(Of(ruler, "LoadPicture")[0].find("/torchon.gif"), std::string::npos);
    Move(3, 1, -5);  // Z does not matter; the picture is already the torch-on one
    EXPECT_EQ(Of(picture, "Line").size(), 2u);
    EXPECT_EQ(Of(ruler, "LoadPicture").size(), 1u);
    gMachine.CoolantState = 0;
    Move(4, 1, 0);
    // With the torch off the count stays at 2, yet the pen still goes to (4, 1) and the other
    // picture is loaded once.
    EXPECT_EQ(Of(picture, "Line").size(), 2u);
    EXPECT_EQ(Of(picture, "Current").back(), "Current 4 1");
    ASSERT_EQ(Of(ruler, "LoadPicture").size(), 2u);
    EXPECT_NE(Of(ruler, "LoadPicture")[1].find("/torchoff.gif"), std::string::npos);
    EXPECT_EQ(gConfig.FilePathBuf.substr(gConfig.FilePathBuf.rfind('/')), "/torchoff.gif");
    EXPECT_TRUE(Of(ruler, "BoxFilled").empty());
}

TEST_F(ToolPath, OtherMachineTypesDrawNothingButFollow) {
    gParams.MachineType = "router";
    Move(2, 3, -0.5f);
    EXPECT_TRUE(Of(picture, "Line").empty());
    EXPECT_EQ(gDisplay.XGraphPos, 2);
    EXPECT_EQ(gDisplay.YPlotPos, 3);
    // The graph and plot positions follow the move, but the pen stays at 0 because nothing was
    // drawn with it.
    EXPECT_EQ(gDisplay.LastPenX, 0);  // where the pen was
}

TEST_F(ToolPath, ShowToolPositionAlwaysDraws) {
    // No run and no typed block is active, a state in which DrawToolPath would draw nothing.
    gInterp.ProgramRunning = 0;
    gLink.XTarget = 2;
    gLink.XOffset = 0.5f;
    gLink.ZTarget = -0.001f;
    ShowToolPosition();
    EXPECT_EQ(Of(picture, "Current"), (Calls{"Current 1.5 0"}));
    EXPECT_EQ(Of(ruler, "BoxFilled"), (Calls{"BoxFilled 0.581413 1 0.969022 1.001 8453952"}));
    EXPECT_EQ(gDisplay.XGraphPos, 1.5f);
    EXPECT_EQ(gDisplay.XPlotPos, 0);  // the plotted point is left alone
    struct Case {
        float z;
        // Only the top end changes the caption here: 1 is still in range and 1.01 is not, while
        // -3, far below the blank, keeps Z-Axis, unlike in DrawToolPath. A depth box appears only
        // for Z below 0.
        const char* caption;
    } cases[] = {{1, "Z-Axis"}, {1.01f, "Out of Range"}, {-3, "Z-Axis"}, {0, "Z-Axis"}};
    for (const Case& c : cases) {
        ruler.ClearCalls();
        gLink.ZTarget = c.z;
        ShowToolPosition();
        EXPECT_EQ(gDisplay.Frame3Caption, c.caption) << c.z;
        EXPECT_EQ(Of(ruler, "BoxFilled").size(), c.z < 0 ? 1u : 0u) << c.z;
    }
}

}  // namespace
}  // namespace qv
