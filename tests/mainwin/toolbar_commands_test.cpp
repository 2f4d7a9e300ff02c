// The toolbar's click handler: its gate, and Pause.
#include "app/mainwin/toolbar_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/display/state.h"
#include "app/interp/state.h"
#include "app/link/state.h"
#include "app/mainwin/state.h"
#include "app/program/run_state.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_clock.h"

namespace qv::test {
namespace {

// The handlers work on program-wide globals, so these are reset before and after each test. The
// editor gets a one-line program because Pause answers differently when there is none.
class Toolbar : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        screen.editor.SetText("G01 X1 F60\r\n");
    }
    void TearDown() override { ResetProgramState(); }

    TestClock clock;
    TempFolder folder;
    RecordingScreen screen;
};

// Buttons 18 and 23 act only when idle, while 16 and 15 also act during a run. A non-zero
// SpecialOp blocks the buttons tried with it: 16 opens the pause window with (-1, 0) but not with
// (-1, 4).
TEST_F(Toolbar, TheGateLetsOnlyRunStopAndPauseThroughARunAndNothingThroughASpecialOperation) {
    struct Case {
        int index;
        int16_t running;
        int32_t specialOp;
        bool acts;
    };
    const Case cases[] = {
        {18, 0, 0, true},  {18, -1, 0, false}, {18, 0, 1, false}, {23, 0, 0, true},  {23, -1, 0, false},
        {16, -1, 0, true}, {16, -1, 4, false}, {15, -1, 0, true}, {15, -1, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        SCOPED_TRACE(c.running);
        SCOPED_TRACE(c.specialOp);
        ResetProgramState();
        // ResetProgramState covers the globals, not these records of the fixture's screen. Without
        // clearing them, a window shown in an earlier row would count again and upset the "exactly
        // one" tests below.
        screen.plainWindows.shown.clear();
        screen.keyPause.shown.clear();
        screen.toolChest.shown = 0;
        gInterp.ProgramRunning = c.running;
        gMotion.SpecialOp = c.specialOp;
        // A run shown as running, for Run/Stop to stop.
        if (c.running != 0) ChangeIcon(2);
        Toolbar1_ButtonClick(c.index);
        bool acted = false;
        switch (c.index) {
            case 18: acted = screen.toolChest.shown == 1; break;
            case 23: acted = Menu(MenuId::mnuCncDisp).Checked != 0; break;
            case 16: acted = screen.keyPause.shown.size() == 1; break;
            // Stopping has to show in both states. A refused click leaves ProgramRunning at -1, so
            // the condition is false.
            case 15: acted = gInterp.ProgramRunning == 0 && gDisplay.RunButtonState == 1; break;
        }
        EXPECT_EQ(acted, c.acts);
    }
}

// A click on any of these indexes must leave no message and no window, and the line count must
// stay 0 although the editor holds a program.
TEST_F(Toolbar, SeparatorsAndUnknownButtonsDoNothing) {
    for (int index : {0, 5, 9, 14, 19, 22, 24, 26}) {
        Toolbar1_ButtonClick(index);
    }
    EXPECT_TRUE(screen.dialogs.Messages().empty());
    EXPECT_TRUE(screen.plainWindows.shown.empty());
    EXPECT_EQ(gInterp.ProgLineCount, 0);
}

TEST_F(Toolbar, PauseNeedsAProgramAndThenARun) {
    Toolbar1_ButtonClick(16);
    ASSERT_EQ(screen.dialogs.Messages().size(), 1u);
    EXPECT_EQ(screen.dialogs.Messages()[0].text, "Program must be running to use Pause Command!");
    EXPECT_EQ(screen.dialogs.Messages()[0].style, vbExclamation);

    // Second refusal, counted from a cleared message list. No run is active here either, yet the
    // answer is the one about the missing program, so that test comes before the test for a run.
    ResetProgramState();
    screen.dialogs.Clear();
    screen.editor.SetText("");
    Toolbar1_ButtonClick(16);
    ASSERT_EQ(screen.dialogs.Messages().size(), 1u);
    EXPECT_EQ(screen.dialogs.Messages()[0].text, "   No Program in Memory to Pause!");
    EXPECT_TRUE(screen.keyPause.shown.empty());
}

TEST_F(Toolbar, StepRunStepsAndTheOpenersShowTheirWindows) {
    Toolbar1_ButtonClick(17);
    EXPECT_EQ(gInterp.SingleStep, 1);
    mnuToolsBoltHoleCircle_Click();
    mnuToolsPocketing_Click();
    mnuToolsSpeedsFeeds_Click();
    mnuToolsStrtPos_Click();
    mnuToolsToolGeom_Click();
    // The openers leave this list empty because each dialog has a counter of its own, checked
    // below.
    EXPECT_EQ(screen.plainWindows.shown,
              (std::vector<std::string>{}));
    EXPECT_EQ(screen.boltCircle.shown, 1);
    EXPECT_EQ(screen.pocketing.shown, 1);
    EXPECT_EQ(screen.toolStart.shown, 1);
    EXPECT_EQ(screen.toolChest.shown, 1);
    EXPECT_EQ(screen.cuttingSpeed.shown, 1);
}

}  // namespace
}  // namespace qv::test
