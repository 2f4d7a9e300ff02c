/*
 * Checks how the normal view, the full screen counters and the CNC edit mode replace one another
 * in the main window. Each test calls the menu, toolbar or key handlers and reads the resulting
 * visibility, enabled state and layout from gMainWin and gDisplay. The handlers are toggles, so
 * what a click does depends on the clicks before it. The fixture begins in the normal view of a
 * mill with graphics on and a fixed window size, which the expected layout numbers depend on.
 * Flags in this state are -1 for on and 0 for off, except for the mode fields, which use 1.
 */
#include "app/mainwin/full_screen.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/config/state.h"
#include "app/display/main_controls.h"
#include "app/display/resize.h"
#include "app/display/state.h"
#include "app/display/status_bar.h"
#include "app/interp/state.h"
#include "app/mainwin/edit_mode.h"
#include "app/mainwin/editor_events.h"
#include "app/mainwin/state.h"
#include "app/mainwin/toolbar_commands.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"

namespace qv {
namespace {

// Controls that are visible together in the normal view and hidden together by the full screen
// counters. hscrlOutputs is left out, since its visibility depends on how many output buttons fit.
const ControlId kGroups[] = {ControlId::Picture1, ControlId::Image1,   ControlId::imgOrigin,
                             ControlId::Frame3,   ControlId::Picture3, ControlId::CncDisp,
                             ControlId::cmdFullScreenEdit, ControlId::Frame1, ControlId::Frame2,
                             ControlId::lblLineNum, ControlId::lblLoopCtr, ControlId::lblFeed,
                             ControlId::lblLineStat, ControlId::lblLoopStat, ControlId::lblUnitStat};
const MenuId kEditing[] = {MenuId::mnuEditCut,     MenuId::mnuEditCopy,       MenuId::mnuEditPaste,
                           MenuId::mnuEditDelete,  MenuId::mnuEditFind,       MenuId::mnuEditFindAgain,
                           MenuId::mnuEditReplace, MenuId::mnuEditUndo,       MenuId::mnuEditEnlargeFont,
                           MenuId::mnuEditReduceFont};
// Commands that start or continue motion; they are disabled while the edit mode is on, the reverse
// of the kEditing items.
const MenuId kRun[] = {MenuId::mnuRunAutoRun, MenuId::mnuRunCont, MenuId::mnuRunStep, MenuId::mnuRetractLastMove};

class FullScreen : public ::testing::Test {
protected:
    // The size has to be set before Form_Resize, which computes the layout from it. Tests that
    // loop over cases call SetUp again to get back to the normal view, because one more toggle
    // would start from whatever the last case left.
    void SetUp() override {
        test::ResetProgramState();
        gParams.MachineType = "mill";
        gDisplay.GraphicsMode = 1;
        gMainWin.ScaleWidth = 689;
        gMainWin.ScaleHeight = 497;
        Form_Resize();
    }
    // True only if every control agrees with `shown`. AllShown(false) therefore means that all are
    // hidden, which is more than the negation of AllShown(true).
    bool AllShown(bool shown) {
        for (ControlId c : kGroups)
            if ((Control(c).Visible != 0) != shown) return false;
        return true;
    }
    // Like AllShown, it needs all the listed buttons to agree. Toolbar buttons are numbered from
    // 1.
    bool Enabled(std::initializer_list<int> buttons, bool enabled) {
        for (int b : buttons)
            if ((ToolbarButton(b).Enabled != 0) != enabled) return false;
        return true;
    }
    template <class List>
    bool MenusEnabled(const List& items, bool enabled) {
        for (MenuId m : items)
            if ((Menu(m).Enabled != 0) != enabled) return false;
        return true;
    }
    test::RecordingScreen screen;
};

TEST_F(FullScreen, OnAndOffAgain) {
    ASSERT_TRUE(AllShown(true));
    mnuFullScreenCount_Click();
    EXPECT_EQ(Menu(MenuId::mnuFullScreenCount).Checked, -1);
    EXPECT_EQ(StatusText(2), "STATUS: Full Screen Counters");
    // The graphics stop while the counters fill the window. The second click sets the mode to 1
    // again and leaves MachineMode as it was chosen in between.
    EXPECT_EQ(gDisplay.GraphicsMode, 0);
    EXPECT_TRUE(Enabled({15, 16, 17}, false));
    EXPECT_TRUE(AllShown(false));
    EXPECT_EQ(Control(ControlId::hscrlOutputs).Visible, 0);  // 10 buttons fit the wide frame
    EXPECT_EQ(gDisplay.Image2Visible, 0);
    EXPECT_NEAR(gMainWin.Layout.Counter[0].Left, 124.02f, 0.001f);
    EXPECT_NEAR(gMainWin.Layout.ModeButtonLeft[0], 507, 0.001f);

    gDisplay.MachineMode = 1;  // Machine selected meanwhile
    mnuFullScreenCount_Click();
    EXPECT_EQ(Menu(MenuId::mnuFullScreenCount).Checked, 0);
    EXPECT_EQ(StatusText(2), "STATUS: Idle");
    EXPECT_EQ(gDisplay.GraphicsMode, 1);  // drawn again whatever mode is selected
    EXPECT_EQ(gDisplay.MachineMode, 1);
    EXPECT_TRUE(Enabled({15, 16, 17}, true));
    EXPECT_TRUE(AllShown(true));
    EXPECT_EQ(Control(ControlId::hscrlOutputs).Visible, -1);  // 4 fit at 689 pixels
    EXPECT_EQ(gDisplay.Image2Visible, -1);
    EXPECT_NEAR(gMainWin.Layout.Counter[0].Left, 460.52f, 0.001f);
}

// On a mill the way back shows Image2 again, as the test before this one checks. On a torch it
// must stay hidden, so the way back has to look at the machine type instead of just turning the
// picture on.
TEST_F(FullScreen, ATorchKeepsItsToolPictureHidden) {
    gParams.MachineType = "torch";
    gDisplay.Image2Visible = 0;
    mnuFullScreenCount_Click();
    mnuFullScreenCount_Click();
    EXPECT_EQ(gDisplay.Image2Visible, 0);
}

// The two views exclude each other. Switching the counters on first ends the edit mode, which
// disables the editing items and gives the run commands back; leaving the counters later leads to
// the normal view, not back into editing.
TEST_F(FullScreen, SwitchingOnInEditModeEndsItWithTheNormalCommands) {
    mnuCncDisp_Click();
    ASSERT_TRUE(EditModeOn());
    ASSERT_TRUE(Enabled({6, 7, 8}, true));
    ASSERT_TRUE(MenusEnabled(kRun, false));

    mnuFullScreenCount_Click();
    EXPECT_FALSE(EditModeOn());
    EXPECT_TRUE(MenusEnabled(kEditing, false));
    EXPECT_TRUE(Enabled({6, 7, 8}, false));
    EXPECT_TRUE(MenusEnabled(kRun, true));
    EXPECT_TRUE(Enabled({15, 16, 17}, false));  // the counters' own rule
    EXPECT_NEAR(gMainWin.Layout.Counter[0].Width, 496.08f, 0.001f);

    mnuFullScreenCount_Click();
    EXPECT_TRUE(Enabled({6, 7, 8}, false));
    EXPECT_TRUE(Enabled({15, 16, 17}, true));
}

// One click on the edit mode item makes two changes here: the counters are left and the edit mode
// begins. The order matters for the shared controls, since leaving the counters shows the status
// list and the edit mode then has to hide it.
TEST_F(FullScreen, EditModeToggleLeavesTheCountersAndEndsInEditMode) {
    mnuFullScreenCount_Click();
    mnuCncDisp_Click();
    EXPECT_EQ(Menu(MenuId::mnuFullScreenCount).Checked, 0);
    EXPECT_TRUE(EditModeOn());
    EXPECT_EQ(gDisplay.GraphicsMode, 1);  // as the counters' own way out: a run is not refused
    EXPECT_EQ(Control(ControlId::CncDisp).Visible, -1);
    EXPECT_EQ(Control(ControlId::Picture1).Visible, 0);  // the status list hides in edit mode
    EXPECT_NEAR(gMainWin.Layout.CncDisp.Height, 439, 0.001f);
    EXPECT_EQ(StatusText(2), "STATUS: CNC Edit Mode Enabled");
    // Leaving the edit mode then gives the whole normal view back.
    mnuCncDisp_Click();
    EXPECT_TRUE(AllShown(true));
    EXPECT_EQ(Control(ControlId::cmdFullScreenEdit).Visible, -1);
}

TEST_F(FullScreen, EditModeTwiceGivesEverythingBack) {
    const auto menus = gMainWin.Menus;
    const auto toolbar = gMainWin.Toolbar;
    const auto controls = gMainWin.Controls;
    mnuCncDisp_Click();
    EXPECT_TRUE(MenusEnabled(kEditing, true));
    // The loop column goes with the rest of the status row: it would float
    // over the widened editor.
    for (ControlId c : {ControlId::lblLineStat, ControlId::lblLoopCtr, ControlId::lblLoopStat})
        EXPECT_EQ(Control(c).Visible, 0) << int(c);
    mnuCncDisp_Click();
    // Compared one by one with the state before the first click, so an item that was off at the
    // start has to be off again. Menus and controls count from 0, toolbar buttons from 1.
    for (int i = 0; i < kMenuCount; ++i) EXPECT_EQ(gMainWin.Menus[i].Enabled, menus[i].Enabled) << i;
    for (int i = 1; i <= kToolbarButtons; ++i) EXPECT_EQ(gMainWin.Toolbar[i].Enabled, toolbar[i].Enabled) << i;
    for (int i = 0; i < kControlCount; ++i) EXPECT_EQ(gMainWin.Controls[i].Visible, controls[i].Visible) << i;
    EXPECT_EQ(gMainWin.tmrEditZoomEnabled, -1);
    EXPECT_EQ(StatusText(2), "STATUS: Idle");
}

// At 16 points the font cannot be enlarged further and at 8.25 it cannot be reduced; in between
// both items are enabled. The size is set before the click because entering the edit mode is what
// sets the two items.
TEST_F(FullScreen, EditorFontLimitsTheFontItems) {
    struct Case {
        float size;
        int16_t enlarge, reduce;
    } cases[] = {{16, 0, -1}, {8.25f, -1, 0}, {12, -1, -1}};
    for (const Case& c : cases) {
        SetUp();
        gMainWin.CncDispFontSize = c.size;
        mnuCncDisp_Click();
        EXPECT_EQ(Menu(MenuId::mnuEditEnlargeFont).Enabled, c.enlarge) << c.size;
        EXPECT_EQ(Menu(MenuId::mnuEditReduceFont).Enabled, c.reduce) << c.size;
    }
}

TEST_F(FullScreen, LeavingEditModeWithUntitledTextCountsItUnsaved) {
    screen.editor.SetText("G00 X1");
    mnuCncDisp_Click();
    // Set after the edit mode has begun, so that the 0 found afterwards can come only from leaving
    // it.
    gInterp.ProgSaved = -1;
    mnuCncDisp_Click();
    EXPECT_EQ(gInterp.ProgSaved, 0);
    // With a title and a file caption present, leaving the edit mode keeps the saved flag as it
    // is.
    gInterp.ProgTitle = "PART.CNC";
    gMainWin.lblGcodeFile = "PART.CNC";
    mnuCncDisp_Click();
    gInterp.ProgSaved = -1;
    mnuCncDisp_Click();
    EXPECT_EQ(gInterp.ProgSaved, -1);
}

TEST_F(FullScreen, TheEditorsButtonDoesNothingDuringARun) {
    gInterp.ProgramRunning = -1;
    cmdFullScreenEdit_Click();
    EXPECT_FALSE(EditModeOn());
    gInterp.ProgramRunning = 0;
    cmdFullScreenEdit_Click();
    EXPECT_TRUE(EditModeOn());
}

// While the control lock greys "CNC Edit Mode", none of the ways to it
// switches the mode, in either view.
TEST_F(FullScreen, NoSwitchReachesTheModeWhileTheWindowIsLocked) {
    for (bool editing : {false, true}) {
        SCOPED_TRACE(editing ? "edit mode" : "normal view");
        SetUp();
        if (editing) mnuCncDisp_Click();
        // The lock comes after the mode has been chosen, because a locked window would refuse that
        // click too.
        DisableMainControls();
        const std::function<void()> switches[] = {
            cmdFullScreenEdit_Click,
            [] { Toolbar1_ButtonClick(23); },
            [] {
                int16_t key = 'E', shift = 2;  // Ctrl+E in the editor
                CncDisp_KeyDown(key, shift);
            },
            mnuCncDisp_Click,
        };
        for (const auto& press : switches) {
            press();
            EXPECT_EQ(EditModeOn(), editing);
        }
        // Shows that the refusals came from the lock: with the controls given back, the same
        // button switches at the first press.
        EnableMainControls();
        cmdFullScreenEdit_Click();
        EXPECT_EQ(Menu(MenuId::mnuCncDisp).Checked != 0, !editing) << "once given back it switches";
    }
}

TEST_F(FullScreen, FileLabelsFitTheirCaptionAndTheStripScrolls) {
    // lblGcodeFile is 2723.28 twips wide at the design size: 20 characters
    // give 136 a character (10 points for it, 8 for Label8's higher threshold).
    SetGcodeFileCaption(std::string(20, 'P'));
    SetLabel8Caption(std::string(20, 'S'));
    EXPECT_EQ(gMainWin.Layout.lblGcodeFile.FontSize, 8);
    EXPECT_EQ(gMainWin.Layout.Label8.FontSize, 8);
    // 2723.28 / 17 gives 160 twips a character, enough for 10 points in lblGcodeFile but not in
    // Label8. At 136 both labels were down to 8.
    SetGcodeFileCaption(std::string(17, 'P'));  // 160
    SetLabel8Caption(std::string(17, 'S'));
    EXPECT_EQ(gMainWin.Layout.lblGcodeFile.FontSize, 10);
    EXPECT_EQ(gMainWin.Layout.Label8.FontSize, 8);
    SetGcodeFileCaption(std::string(40, 'P'));  // 68: two lines
    EXPECT_EQ(gMainWin.Layout.lblGcodeFile.Height, 450);

    hscrlOutputs_Change(2);  // Frame2 at 689 pixels fits 4: the strip moves 4 x 55 left
    EXPECT_FLOAT_EQ(gMainWin.Layout.buttonframeLeft, -4 * 55 * 15);
    // A resize puts the strip and the scroll bar back to 0 together. If only one of them were
    // reset, the bar would no longer match the buttons on view.
    Form_Resize();
    EXPECT_EQ(gMainWin.Layout.buttonframeLeft, 0);
    EXPECT_EQ(gMainWin.Layout.hscrlOutputsValue, 0);
}

}  // namespace
}  // namespace qv
