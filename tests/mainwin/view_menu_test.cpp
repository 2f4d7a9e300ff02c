/*
 * Calls the View menu's click handlers directly and checks the menu marks, control visibility and
 * view bounds they leave in shared display state. Drawing goes to a recording picture and ruler,
 * whose call lists grow until ClearCalls, so a test clears them just before the step it wants to
 * see. Most marks are toggles, which makes the result of a click depend on the clicks before it.
 * Dialogs are examined through a hook that runs while they are shown.
 */
#include "app/mainwin/view_menu.h"

#include "app/display/grid_dialog.h"
#include "app/display/work_area_pictures.h"
#include "app/display/work_area_setup.h"
#include "app/display/zoom_pan.h"
#include "app/mainwin/material_size.h"
#include "app/mainwin/state.h"
#include "app/program/run_state.h"
#include "tests/display/work_area_fixture.h"

namespace qv {
namespace {

using Calls = std::vector<std::string>;
using Window = std::vector<float>;

class ViewMenu : public test::WorkAreaTest {
protected:
    // Returns a copy of the four bounds in the order X min, X max, Y min, Y max, so a view taken
    // earlier can be compared after the next click.
    static Window View() {
        const WorkAreaGeometry& g = gDisplay.WorkArea;
        return {g.ViewXMin, g.ViewXMax, g.ViewYMin, g.ViewYMax};
    }
};

// A status bar hidden through View is shown again when a run ends, on the
// control the window shows.
TEST_F(ViewMenu, TheEndOfARunShowsAHiddenStatusBarAgain) {
    mnuViewStatusBar_Click();
    ASSERT_EQ(Control(ControlId::sbStatusBar).Visible, 0);
    CleanUp(0);
    EXPECT_EQ(Control(ControlId::sbStatusBar).Visible, -1);
}

// The check marks from a fresh start through a sequence of clicks, and what
// each shows or hides.
TEST_F(ViewMenu, CheckMarksAndWhatTheyShow) {
    // The rows build on each other: every click starts from the state the row above left. Moving
    // or removing one changes what the later rows must expect.
    struct Step {
        const char* click;
        void (*handler)();
        // -1 means checked, visible or enabled, and 0 the opposite.
        int16_t statusBar, origin, track, thin, arrows, arrowsEnabled;
    } steps[] = {
        {"fresh start", nullptr, -1, -1, 0, 0, 0, 0},
        {"Status Bar off", mnuViewStatusBar_Click, 0, -1, 0, 0, 0, 0},
        {"Status Bar on", mnuViewStatusBar_Click, -1, -1, 0, 0, 0, 0},
        {"Origin Marker off", mnuViewOrigin_Click, -1, 0, 0, 0, 0, 0},
        {"Origin Marker on", mnuViewOrigin_Click, -1, -1, 0, 0, 0, 0},
        {"Thin Path Lines on", mnuViewThinLines_Click, -1, -1, 0, -1, 0, -1},
        {"Arrows on", mnuViewArrows_Click, -1, -1, 0, -1, -1, -1},
        {"Thin Path Lines off: Arrows keep their mark, greyed", mnuViewThinLines_Click, -1, -1, 0, 0, -1, 0},
        {"Track Tool Position on", mnuViewTrackTool_Click, -1, -1, -1, 0, -1, 0},
        {"Track Tool Position off", mnuViewTrackTool_Click, -1, -1, 0, 0, -1, 0},
    };
    for (const Step& s : steps) {
        if (s.handler) s.handler();
        EXPECT_EQ(Menu(MenuId::mnuViewStatusBar).Checked, s.statusBar) << s.click;
        EXPECT_EQ(Control(ControlId::sbStatusBar).Visible, s.statusBar) << s.click;
        EXPECT_EQ(Menu(MenuId::mnuViewOrigin).Checked, s.origin) << s.click;
        EXPECT_EQ(Control(ControlId::imgOrigin).Visible, s.origin) << s.click;
        EXPECT_EQ(Menu(MenuId::mnuViewTrackTool).Checked, s.track) << s.click;
        // This flag uses 1 for on, unlike the menu mark, which uses -1.
        EXPECT_EQ(gDisplay.TrackTool, s.track != 0 ? 1 : 0) << s.click;
        EXPECT_EQ(Menu(MenuId::mnuViewThinLines).Checked, s.thin) << s.click;
        EXPECT_EQ(Menu(MenuId::mnuViewArrows).Checked, s.arrows) << s.click;
        EXPECT_EQ(Menu(MenuId::mnuViewArrows).Enabled, s.arrowsEnabled) << s.click;
    }
    // Over the whole sequence only the two Origin Marker clicks may touch image 2, first hiding it
    // and then showing it.
    EXPECT_EQ(Of(picture, "ShowImage 2"), (Calls{"ShowImage 2 0", "ShowImage 2 1"}));
}

// Tracking is off at the start, so the first click turns it on and the second turns it off.
TEST_F(ViewMenu, TrackingOffHidesTheShownMarkerAtOnce) {
    mnuViewTrackTool_Click();
    gDisplay.Image3Visible = -1;  // shown by a move
    picture.ClearCalls();
    mnuViewTrackTool_Click();
    EXPECT_EQ(gDisplay.Image3Visible, 0);
    EXPECT_EQ(Of(picture, "ShowImage 3"), Calls{"ShowImage 3 0"});
}

TEST_F(ViewMenu, RedrawKeepsTheZoomAndRestoreShowsTheWholeBlank) {
    MillSetupScreen();
    const Window whole = View();
    ZoomInButton_Click();
    const Window zoomed = View();
    // Fatal, because with an unchanged view the later comparison couldn't tell a kept zoom from a
    // restored one.
    ASSERT_NE(zoomed, whole);

    ruler.ClearCalls();
    picture.ClearCalls();
    mnuViewRedrawScrn_Click();
    EXPECT_EQ(View(), zoomed);
    EXPECT_EQ(gDisplay.ViewZoomed, 0);
    EXPECT_EQ(Of(ruler, "BoxFilled").size(), 1u);  // the material band drawn again
    EXPECT_FALSE(Of(picture, "PlaceImage 1").empty());  // the tool where it is

    mnuViewRestoreScrn_Click();
    EXPECT_EQ(View(), whole);
    EXPECT_TRUE(screen.dialogs.Messages().empty());  // no question
    EXPECT_EQ(gMotion.SpecialMoveMode, 0);

    // A larger work area: the layout follows it.
    picture.pixelWidth = 900;
    mnuViewRestoreScrn_Click();
    EXPECT_EQ(gDisplay.WorkArea.ViewPixWidth, 900);
    // The wider picture shows more to the left of the blank, so the X minimum falls below its
    // earlier value.
    EXPECT_LT(View()[0], whole[0]);
    EXPECT_EQ(picture.nonFinite + ruler.nonFinite, 0);
}

TEST_F(ViewMenu, GridAndMaterialSizeOpenTheirDialogsLoaded) {
    gParams.AutoGrid = 0;
    gParams.MinorGrid = 0.25f;
    // Both start values differ from the expected ones, so the checks fail if the hook never runs.
    float shownMinor = 0;
    bool shownAuto = true;
    screen.gridDialog.operate = [&](GridDialog& d) {
        shownMinor = std::stof(d.txtMinorGrid);
        shownAuto = d.optAutoGrid;
    };
    mnuViewGrid_Click();
    EXPECT_EQ(screen.gridDialog.shown, 1);
    EXPECT_FLOAT_EQ(shownMinor, 0.25f);
    EXPECT_FALSE(shownAuto);

    std::string shownLength;
    screen.materialSize.operate = [&](MaterialSizeDialog& d) { shownLength = d.txtLengthX; };
    mnuOptBlankSize_Click();
    EXPECT_EQ(screen.materialSize.shown, 1);
    EXPECT_EQ(std::stof(shownLength), 10.0f);
}

}  // namespace
}  // namespace qv
