/*
 * Runs the setup and redraw of the work area on recording canvases and checks the calls they
 * leave, the labels and the error boxes. MillSetupScreen derives the view window in
 * gDisplay.WorkArea from the blank in gParams and draws it; RedrawMillScreen draws again with the
 * window it finds there, and RestoreGraphics puts a question before that. Recorded calls and
 * messages pile up within a test until they are cleared, so the counts and indexes depend on the
 * steps before them.
 */
#include "app/display/work_area_redraw.h"

#include "app/display/restore_graphics.h"
#include "app/display/work_area_pictures.h"
#include "app/display/work_area_setup.h"
#include "app/display/main_controls.h"
#include "app/display/status_bar.h"
#include "app/interp/state.h"
#include "app/mainwin/state.h"
#include "tests/display/work_area_fixture.h"

namespace qv {
namespace {

using Calls = std::vector<std::string>;

class WorkAreaRedraw : public test::WorkAreaTest {
protected:
    // The picture-box calls that leave marks: scale, boxes, circles, lines.
    static Calls Drawing(const test::RecordingCanvas& canvas) {
        Calls out;
        // The space that ends a verb keeps "Box " from matching a BoxFilled call, so a call is
        // taken at most once and the recorded order is kept.
        for (const auto& c : canvas.Calls())
            for (const char* verb : {"Scale ", "BoxFilled ", "Box ", "Circle ", "Line ", "Cls"})
                if (c.rfind(verb, 0) == 0) out.push_back(c);
        return out;
    }
};

// The blank is 10 by 6 with its origin at the front-left corner, and Y grows upwards: the scale
// runs from 6.968254 at the top to -0.948413 at the bottom. The window leaves a margin around the
// blank on all four sides.
TEST_F(WorkAreaRedraw, RectangularBlankOnWhiteWithTheMaterialBand) {
    picture.imageSizes[kImgOrigin] = {16, 16};
    // Without this the check of mnuFile at the end would pass even if the setup never enabled the
    // controls.
    DisableMainControls();
    MillSetupScreen();
    EXPECT_TRUE(screen.dialogs.Messages().empty());
    EXPECT_EQ(Drawing(picture), (Calls{"Cls", "Scale -0.952381 6.968254 10.93254 -0.948413",
                                       "BoxFilled -0.952381 -0.948413 10.93254 6.968254 16777215",
                                       "BoxFilled 0 6 10 0 65535"}));
    EXPECT_EQ(Drawing(ruler), (Calls{"Cls", "Scale 0 0 1.550436 2.2", "BoxFilled 0 1 1.550436 2 65535"}));
    // The tool picture and the origin marker sit at the program origin: the
    // blank's front-left corner. The marker keeps its 16 pixels.
    EXPECT_EQ(Of(picture, "PlaceImage 1").back(), "PlaceImage 1 -0.125 0.125 0.25 0.25");
    // Pixels become units by window width over canvas width: 16 * 11.884921 / 600 is about 0.317.
    // Half of that to the left and half upwards centres the marker on (0, 0).
    const double px = 16 * (10.93254 + 0.952381) / 600;
    EXPECT_EQ(Of(picture, "PlaceImage 2").back(), "PlaceImage 2 " + test::CanvasNumber(-px / 2) + " " +
                                                      test::CanvasNumber(16 * (6.968254 + 0.948413) / 400 / 2) +
                                                      " " + test::CanvasNumber(px) + " " +
                                                      test::CanvasNumber(16 * (6.968254 + 0.948413) / 400));
    EXPECT_EQ(StatusText(2), "STATUS: Idle");
    EXPECT_EQ(Menu(MenuId::mnuFile).Enabled, -1);  // the controls are given back
    EXPECT_EQ(picture.nonFinite + ruler.nonFinite, 0);
}

TEST_F(WorkAreaRedraw, TheRunPanelShowsTheProgramAndItsModes) {
    MillSetupScreen();
    gInterp.ProgTitle = "bracket.cnc";
    gMainWin.lblGcodeFile = "";
    gInterp.IncrementalMode = 1;
    gInterp.CurLine = 12;
    // Both labels start with stale values, so INC and 0 below can only come from the redraw.
    gDisplay.lblModeStat = "ABS";
    gDisplay.lblLoopStat = "3";
    RedrawMillScreen();
    EXPECT_EQ(gMainWin.lblGcodeFile, "BRACKET.CNC");
    EXPECT_EQ(gDisplay.lblModeStat, "INC");
    EXPECT_EQ(gDisplay.lblLineStat, "12");
    EXPECT_EQ(gDisplay.lblLoopStat, "0");
}

// The disc is placed relative to the program origin: a diameter of 4 puts the middle at 2, less
// the origin of 2 gives 0, and the radius is 4 / 2 = 2.
TEST_F(WorkAreaRedraw, RoundBlankIsAYellowDisc) {
    gParams.CircularPart = -1;
    gParams.PartDimX = gParams.PartDimY = 4;
    gParams.XOrigin = gParams.YOrigin = 2;
    MillSetupScreen();
    EXPECT_EQ(Of(picture, "Circle"), (Calls{"Circle 0 0 2 65535"}));
    EXPECT_EQ(Of(picture, "BoxFilled").size(), 1u);  // the background only
    EXPECT_EQ(picture.FillColor(), 65535);
    EXPECT_EQ(picture.FillStyle(), 0);
}

TEST_F(WorkAreaRedraw, ZoomRedrawLeavesTheRulerAlone) {
    gParams.ShowGrid = 1;
    MillSetupScreen();
    // Drops the ruler calls of the setup; what is counted from here on comes from the two redraws.
    ruler.ClearCalls();
    gDisplay.ViewZoomed = 1;
    RedrawMillScreen();
    EXPECT_TRUE(Of(ruler, "BoxFilled").empty());
    EXPECT_TRUE(Of(ruler, "Line").empty());
    EXPECT_TRUE(Of(ruler, "Print").empty());
    EXPECT_FALSE(Of(picture, "Line").empty());  // the grid of the work area is drawn
    // Redraw Screen's own redraw draws the ruler again.
    gDisplay.ViewZoomed = 0;
    RedrawMillScreen();
    EXPECT_EQ(Of(ruler, "BoxFilled").size(), 1u);
    EXPECT_FALSE(Of(ruler, "Line").empty());
}

TEST_F(WorkAreaRedraw, OnlyShowGridOneDrawsTheGridAndATorchHasNoBand) {
    // The grid is tied to the exact value 1: neither 2 nor -1, the usual True of these flags,
    // turns it on.
    for (int16_t show : {0, 2, -1}) {
        gParams.ShowGrid = show;
        MillSetupScreen();
        EXPECT_TRUE(Of(picture, "Line").empty()) << show;
    }
    picture.ClearCalls();
    ruler.ClearCalls();
    gParams.MachineType = "torch";
    gParams.ShowGrid = 1;
    MillSetupScreen();
    EXPECT_TRUE(Of(ruler, "BoxFilled").empty());
    EXPECT_TRUE(Of(ruler, "Line").empty());
    EXPECT_FALSE(Of(picture, "Line").empty());
    ASSERT_EQ(Of(ruler, "LoadPicture").size(), 1u);
    EXPECT_NE(Of(ruler, "LoadPicture")[0].find("/torchoff.gif"), std::string::npos);

    // Back to a mill: the torch picture goes.
    ruler.ClearCalls();
    gParams.MachineType = "MILL";
    MillSetupScreen();
    EXPECT_EQ(Of(ruler, "ClearPicture").size(), 1u);
    EXPECT_TRUE(Of(ruler, "LoadPicture").empty());
}

TEST_F(WorkAreaRedraw, BadBlankReportsElevenAndKeepsTheView) {
    MillSetupScreen();
    const WorkAreaGeometry before = gDisplay.WorkArea;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (float bad : {0.0f, -1.0f, nan}) {
        // One dimension is bad at a time and is put back afterwards, so each of the nine rounds
        // tests a single value. NaN is in the list because it fails every ordered comparison, so a
        // plain "<= 0" test would let it through.
        for (float* dim : {&gParams.PartDimX, &gParams.PartDimY, &gParams.PartDimZ}) {
            const float kept = *dim;
            *dim = bad;
            picture.ClearCalls();
            ruler.ClearCalls();
            screen.dialogs.Answer(vbYes);
            MillSetupScreen();
            *dim = kept;
            // Not even a Cls is recorded: the blank is checked before the old picture is wiped.
            EXPECT_TRUE(picture.Calls().empty());
            EXPECT_TRUE(ruler.Calls().empty());
        }
    }
    ASSERT_EQ(ErrorTexts().size(), 18u);  // the error and the question to recover, nine times
    EXPECT_EQ(ErrorTexts()[0], "MillSetupScreen ( )\r\n\r\nError #11 :  Division by zero");
    EXPECT_EQ(gDisplay.WorkArea.ViewXMin, before.ViewXMin);
    EXPECT_EQ(gDisplay.WorkArea.ViewScaleX, before.ViewScaleX);

    // A work area with no drawing span alike.
    picture.pixelWidth = picture.pixelHeight = 0;
    screen.dialogs.Answer(vbYes);
    MillSetupScreen();
    EXPECT_EQ(ErrorTexts().size(), 20u);
    // Still the width from the good setup at the top, so the canvas size of 0 was not stored.
    EXPECT_EQ(gDisplay.WorkArea.ViewPixWidth, 600);
}

TEST_F(WorkAreaRedraw, FailuresEndTheRedrawWithTheirOwnError) {
    MillSetupScreen();
    // A tool picture that cannot be loaded: file not found, status not set.
    SetStatusText(2, "STATUS: Running");
    ruler.loadError = 53;
    screen.dialogs.Answer(vbYes);
    RedrawMillScreen();
    EXPECT_NE(ErrorTexts().at(0).find("File not found: "), std::string::npos);
    EXPECT_NE(ErrorTexts().at(0).find("default.gif"), std::string::npos);
    EXPECT_EQ(StatusText(2), "STATUS: Running");
    // A window with no extent is refused before anything is drawn.
    ruler.loadError = 0;
    gDisplay.WorkArea.ViewXMax = gDisplay.WorkArea.ViewXMin;
    picture.ClearCalls();
    screen.dialogs.Answer(vbYes);
    RedrawMillScreen();
    // Index 2, because the failed load before it left two texts, the error and the question to
    // recover.
    EXPECT_EQ(ErrorTexts().at(2), "frmMain.RedrawMillScreen ( )\r\n\r\nError #5 :  Invalid procedure call or argument");
    EXPECT_TRUE(Of(picture, "Scale").empty());
}

TEST_F(WorkAreaRedraw, RestoreGraphicsAsksUnlessToldNotTo) {
    gMainWin.ScreenChangeText = "Screen Settings have changed.";
    screen.dialogs.Answer(vbNo);
    RestoreGraphics(0);
    ASSERT_EQ(screen.dialogs.Messages().size(), 1u);
    EXPECT_EQ(screen.dialogs.Messages()[0].text, "Screen Settings have changed.\r\n\r\nRestore Graphics ?");
    EXPECT_EQ(screen.dialogs.Messages()[0].style, vbYesNo + vbQuestion);
    EXPECT_TRUE(Of(picture, "Scale").empty());  // No: only the tool picture
    EXPECT_EQ(Of(picture, "PlaceImage 1"), (Calls{"PlaceImage 1 -0.125 0.125 0.25 0.25"}));
    EXPECT_EQ(gMainWin.ScreenChangeText, "");

    // The answer No above left no Scale call, so the single one counted below belongs to this
    // redraw.
    RestoreGraphics(-1);  // no question: Yes
    EXPECT_EQ(screen.dialogs.Messages().size(), 1u);
    EXPECT_EQ(Of(picture, "Scale").size(), 1u);
}

}  // namespace
}  // namespace qv
