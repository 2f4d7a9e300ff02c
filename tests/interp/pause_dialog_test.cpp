/*
 * Opens the pause dialog with ShowKeyPause and checks its layout, the commands sent and the state
 * left behind. The call returns only once the dialog is closed, so the button presses and timer
 * ticks are scripted beforehand and the recording view plays them. PendantKeyState tells the
 * dialog how it was opened: 0 by the operator, 1 by the pendant, 2 by the shield. It decides
 * whether the board is sent a hold and whether the timer watches its inputs. Stop, the close box
 * and a view without a window end the run by the same path.
 */
#include "app/interp/pause_dialog.h"

#include <gtest/gtest.h>

#include "app/display/main_controls.h"
#include "app/display/state.h"
#include "app/display/status_bar.h"
#include "app/interp/view.h"
#include "app/machine/state.h"
#include "app/mainwin/state.h"
#include "app/manual/state.h"
#include "app/program/run_state.h"
#include "sim/card_sim.h"
#include "tests/link/move_fixture.h"
#include "tests/support/installed.h"

namespace qv::test {
namespace {

using Act = RecordingKeyPauseView::Act;

class PauseDialog : public MoveFixture {
protected:
    void SetUp() override {
        MoveFixture::SetUp();
        gParams.TrackExternalControls = -1;
    }
    // The counter reads are dropped so that the remaining commands can be compared as exact lists.
    std::vector<std::string> BoardCommands() const {
        std::vector<std::string> out;
        for (const auto& c : board.Commands())
            if (c[0] != 'E') out.push_back(c);  // the counter reads of the waits
        return out;
    }
    const KeyPauseDialog& Shown() const { return screen.keyPause.shown.at(0); }
};

TEST_F(PauseDialog, LayoutsForAProgramAMotionAndAShield) {
    struct Case {
        const char* what;
        int32_t specialOp;
        int16_t pendantKey;
        const char* label1;
        bool stepVisible;
        int contLeft, stopLeft, contWidth;
        const char* stopCaption;
        bool label2;
        int holds;  // "{" sent
    } cases[] = {
        {"program", 0, 0, " <PROGRAM PAUSE>", true, 1920, 3600, 1455, "Stop &Program", false, 1},
        {"motion", 4, 0, "    <Motion Paused>", false, 1000, 2560, 1455, "&Abort", false, 1},
        {"pendant", 0, 1, " <PROGRAM PAUSE>", true, 1920, 3600, 1455, "Stop &Program", false, 0},
        {"shield", 0, 2, "      <Shield Pause>", false, 500, 2800, 2000, "Stop &Program", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Hides the fixture's screen for this case, so shown.at(0) is the dialog just opened and
        // not one from an earlier case.
        RecordingScreen screen;
        gMotion.SpecialOp = c.specialOp;
        gMotion.PendantKeyState = c.pendantKey;
        screen.keyPause.Script({Act::Continue});
        const auto before = BoardCommands();
        ShowKeyPause();
        const KeyPauseDialog& d = screen.keyPause.shown.at(0);
        EXPECT_EQ(d.Label1, c.label1);
        EXPECT_EQ(d.cmdStep.visible, c.stepVisible);
        EXPECT_EQ(d.cmdCont.left, c.contLeft);
        EXPECT_EQ(d.cmdCont.width, c.contWidth);
        EXPECT_EQ(d.cmdStop.left, c.stopLeft);
        EXPECT_EQ(d.cmdStop.caption, c.stopCaption);
        EXPECT_EQ(d.Label2Visible, c.label2);
        const auto after = BoardCommands();
        // The board and its log are shared by the cases; only what was added since the snapshot
        // belongs to this one.
        const std::vector<std::string> sent(after.begin() + static_cast<long>(before.size()), after.end());
        // A pause from the pendant or the shield sends no hold of its own, yet pressing Continue
        // sends the release in all four cases.
        EXPECT_EQ(std::count(sent.begin(), sent.end(), "{"), c.holds);
        EXPECT_EQ(std::count(sent.begin(), sent.end(), "}"), 1);
        // Must be cleared, or the next pause opened by the operator would be taken for one from
        // the pendant or the shield.
        EXPECT_EQ(gMotion.PendantKeyState, 0);
    }
}

TEST_F(PauseDialog, ContinueAndStepReleaseTheBoardAndKeepTheOptionsAndThePlace) {
    // Starts switched on so that clearing the check box in the dialog shows up as 0.
    gInterp.KeyPauseOption2 = -1;
    struct Case {
        Act button;
        int16_t singleStep;
    } cases[] = {{Act::Continue, 0}, {Act::Step, 1}};
    for (const auto& c : cases) {
        // Neither button leaves 7, so a value that was not written would be noticed.
        gInterp.SingleStep = 7;
        // Changes the dialog as the operator would before pressing the button; the options and the
        // place are read back when it closes.
        screen.keyPause.onAct = [](Act, KeyPauseDialog& d) {
            d.chkCannedCycleSingleStep = true;
            d.chkSkipComments = false;
            d.Left = 40000;  // far out on a second screen
            d.Top = 1200;
        };
        screen.keyPause.Script({c.button});
        const float waited = gInterp.WaitForUserTime;
        ShowKeyPause();
        EXPECT_EQ(gInterp.SingleStep, c.singleStep);
        EXPECT_EQ(gInterp.CannedCycleSingleStep, -1);
        EXPECT_EQ(gInterp.KeyPauseOption2, 0);
        // The place is stored in 16 bits, so 40000 is limited to the largest value, 32767, instead
        // of wrapping to a negative one.
        EXPECT_EQ(gInterp.KeyPauseLeft, 32767);
        EXPECT_EQ(gInterp.KeyPauseTop, 1200);
        EXPECT_GT(gInterp.WaitForUserTime, waited);
        EXPECT_NE(gInterp.ProgramRunning, 0);
    }
    // Both cases share one screen and one board, so the list holds a hold and a release for each.
    EXPECT_EQ(BoardCommands(), (std::vector<std::string>{"{", "}", "{", "}"}));
    // The first showing stood at the main window, the second where it was left.
    EXPECT_TRUE(screen.keyPause.shown[0].AtMainWindow);
    EXPECT_FALSE(screen.keyPause.shown[1].AtMainWindow);
    EXPECT_EQ(screen.keyPause.shown[1].Left, 32767);
    EXPECT_TRUE(screen.keyPause.shown[1].chkCannedCycleSingleStep);
}

// Neither the hold nor the release is sent, though the dialog opens and Continue is pressed.
TEST_F(PauseDialog, WithTheContourRunningFromItsBufferTheBoardIsNotHeld) {
    gLink.ContinuousContour = -1;
    gLink.ContourActive = -1;
    screen.keyPause.Script({Act::Continue});
    ShowKeyPause();
    EXPECT_TRUE(BoardCommands().empty());
}

// Stopping a program marks it as cancelled, while aborting a special motion (SpecialOp 3) does
// not. With a buffered contour the first command is "Q" in place of the hold; the release, a "Q"
// and the eight outputs off then follow as in the other cases.
TEST_F(PauseDialog, StopEndsTheRunAndEveryWayOfClosingWithoutAButtonStops) {
    const std::vector<std::string> outputsOff = {"C1,1", "C2,1", "C3,1", "C4,1", "C5,1", "C6,1", "C7,1", "C8,1"};
    struct Case {
        const char* what;
        int32_t specialOp;
        std::vector<Act> acts;
        bool contour;  // a contour runs from the board's buffer
        int16_t cancelled;
        std::vector<std::string> first;  // what goes to the board before the outputs
    } cases[] = {
        {"Stop Program", 0, {Act::Stop}, false, -1, {"{", "}", "Q"}},
        {"Abort", 3, {Act::Stop}, false, 0, {"{", "}", "Q"}},
        {"close box", 0, {Act::CloseBox}, false, -1, {"{", "}", "Q"}},
        {"no window", 0, {}, false, -1, {"{", "}", "Q"}},
        {"buffered contour", 0, {Act::Stop}, true, -1, {"Q", "}", "Q"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingScreen screen;
        // Everything the stop has to reset is first given a running value, down to the icon and
        // the disabled controls, so a reset that was left out cannot pass unnoticed.
        gInterp.ProgramRunning = -1;
        gInterp.InteractiveCommand = -1;
        gInterp.gProgramCancelled = 0;
        gMotion.SpecialOp = c.specialOp;
        gMotion.SpecialMoveMode = 1;
        gManual.DiagRunning = 1;
        gLink.ContinuousContour = gLink.ContourActive = c.contour ? -1 : 0;
        gLink.mContinuousContour.OpenParenIssued = c.contour ? -1 : 0;
        gLink.mContinuousContour.NumberOfCommandsPending = c.contour ? 3 : 0;
        ChangeIcon(2);
        DisableMainControls();
        for (Act a : c.acts) screen.keyPause.Script({a});
        const size_t before = board.Commands().size();
        std::unique_ptr<Installed<KeyPauseView>> headless;
        // Replaces the recording view only for the case without a script. It is declared after the
        // screen, so it is destroyed first, while the screen it was installed in still exists.
        if (c.acts.empty()) headless = std::make_unique<Installed<KeyPauseView>>(gScreen.keyPause, SilentKeyPauseView());
        ShowKeyPause();
        EXPECT_EQ(gInterp.ProgramRunning, 0);
        EXPECT_EQ(gInterp.InteractiveCommand, 0);
        EXPECT_EQ(gInterp.gProgramCancelled, c.cancelled);
        EXPECT_EQ(gMotion.SpecialMoveMode, 0);
        EXPECT_EQ(gManual.DiagRunning, 0);
        EXPECT_FALSE(RunShownAsRunning());
        EXPECT_NE(Menu(MenuId::mnuFile).Enabled, 0);  // the controls were given back
        EXPECT_EQ(StatusText(2), "STATUS: Idle");
        EXPECT_EQ(gLink.mContinuousContour.NumberOfCommandsPending, 0);
        std::vector<std::string> sent;
        const auto all = board.Commands();
        for (size_t i = before; i < all.size(); ++i)
            if (all[i][0] != 'E') sent.push_back(all[i]);
        std::vector<std::string> expected = c.first;
        expected.insert(expected.end(), outputsOff.begin(), outputsOff.end());
        EXPECT_EQ(sent, expected);
        // Only the Stop button is checked for this last look of the dialog: the caption loses its
        // leading space and all three buttons are disabled while the stop is carried out.
        if (c.acts == std::vector<Act>{Act::Stop}) {
            const KeyPauseDialog& d = screen.keyPause.closedAsShown.at(0);
            EXPECT_EQ(d.Label1, "<PROGRAM PAUSE>");
            EXPECT_FALSE(d.cmdStep.enabled || d.cmdCont.enabled || d.cmdStop.enabled);
        }
    }
}

// Register 50 carries the hold and register 190 the stop. A released hold continues the program
// and a set stop ends it; when both are found in one tick the stop is obeyed. With PendantKeyState
// 0 even a set stop register leaves the dialog open.
TEST_F(PauseDialog, TheTimerFollowsTheBoardsHoldAndStopInputs) {
    struct Case {
        const char* what;
        int16_t pendantKey;
        int32_t hold, stop;
        bool closes;
        bool running;    // afterwards
        int16_t cancelled;
    } cases[] = {
        {"hold still on", 1, 1, 0, false, true, 0},
        {"hold released", 1, 0, 0, true, true, 0},
        {"stop input", 1, 1, 1, true, false, 0},
        {"released and stopped in one tick: the stop wins", 2, 0, 1, true, false, 0},
        {"opened by the operator: not watched", 0, 0, 1, false, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingScreen screen;
        gInterp.ProgramRunning = -1;
        gInterp.gProgramCancelled = 0;
        // Starts in single step so that the automatic continue can be seen to end it.
        gInterp.SingleStep = 1;
        gMachine.SpindleState = 1;
        gMotion.PendantKeyState = c.pendantKey;
        board.Machine().SetRegister(50, c.hold);
        board.Machine().SetRegister(190, c.stop);
        screen.keyPause.Ticks(3);
        const size_t before = board.Commands().size();
        ShowKeyPause();
        EXPECT_EQ(screen.keyPause.closedAsShown.at(0).CloseRequested(), c.closes);
        if (!c.closes) continue;  // the script ran out: the close box stops the run
        EXPECT_EQ(gInterp.ProgramRunning != 0, c.running);
        EXPECT_EQ(gInterp.gProgramCancelled, c.cancelled);
        // Three ticks were scripted; two left over mean that the first one closed the dialog.
        EXPECT_EQ(screen.keyPause.PendingActs(), 2u);  // closed at the first tick
        const auto all = board.Commands();
        const std::vector<std::string> sent(all.begin() + static_cast<long>(before), all.end());
        // The board resumes by itself: no "}" from an automatic continue.
        if (c.running) {
            EXPECT_EQ(gInterp.SingleStep, 0);
            EXPECT_EQ(std::count(sent.begin(), sent.end(), "}"), 0);
        } else {
            EXPECT_EQ(std::count(sent.begin(), sent.end(), "Q"), 1);
        }
    }
}

// The spindle state from before the pause, 2, comes back only when Continue is pressed. Step
// leaves the spindle off, and so does the timer when it closes the dialog by itself, although the
// program goes on in all three cases.
TEST_F(PauseDialog, AShieldPauseSwitchesTheSpindleOffAndOnlyContinueSwitchesItOnAgain) {
    struct Case {
        std::vector<Act> acts;
        int16_t spindleAfter;
    } cases[] = {{{Act::Continue}, 2}, {{Act::Step}, 0}, {{Act::Tick}, 0}};
    for (const auto& c : cases) {
        RecordingScreen screen;
        gMachine.SpindleState = 2;
        // Starts at 1 so that the reset to 0 is visible in each case.
        gMachine.RunSpindleState = 1;
        gMotion.PendantKeyState = 2;
        board.Machine().SetRegister(50, 0);  // the hold is released at the tick
        for (Act a : c.acts) screen.keyPause.Script({a});
        ShowKeyPause();
        EXPECT_EQ(screen.keyPause.shown.at(0).Label1, "      <Shield Pause>");
        EXPECT_EQ(gMachine.SpindleState, c.spindleAfter);
        EXPECT_EQ(gMachine.RunSpindleState, 0);
        EXPECT_NE(gInterp.ProgramRunning, 0);
    }
}

TEST_F(PauseDialog, ATickDuringTheStopDoesNothing) {
    gMotion.PendantKeyState = 1;
    board.Machine().SetRegister(50, 0);
    KeyPauseDialog* open = nullptr;
    int ticks = 0;
    // The stop pumps events while it waits, which is when a timer could fire. The hook calls the
    // tick for the first five pumps, with the hold already released, a state that would otherwise
    // continue the program.
    clock.OnPump([&] {
        if (open && ticks++ < 5) open->TimerTick();
    });
    // The button press is the first chance to get hold of the dialog, and the stop begins right
    // after it.
    screen.keyPause.onAct = [&](Act, KeyPauseDialog& d) { open = &d; };
    screen.keyPause.Script({Act::Stop});
    const size_t registersBefore = static_cast<size_t>(Count(">50"));
    ShowKeyPause();
    // The pointer must not outlive the dialog, since the hook stays installed and could be called
    // again.
    open = nullptr;
    // Without at least one pump the checks below would pass without having tested anything.
    EXPECT_GT(ticks, 0);
    // An unchanged count means the ticks did not even read the hold register.
    EXPECT_EQ(static_cast<size_t>(Count(">50")), registersBefore);
    EXPECT_NE(gInterp.gProgramCancelled, 0);
    EXPECT_EQ(Count("Q"), 1);
}

// Where the board gets "{" and "}", a card gets "u10" for the pause and "u15" to go on. Its
// counter reads begin with a small e and are left out.
TEST_F(PauseDialog, TheCardsGetTheirPauseAndMoveCommands) {
    sim::CardSim card;
    Installed installed(gDevices.deviceChannel, card);
    gParams.ControllerType = "KORVELD";
    gLink.QB710InUse = 0;
    screen.keyPause.Script({Act::Continue});
    ShowKeyPause();
    std::vector<std::string> sent;
    for (const auto& c : card.Commands())
        if (c[0] != 'e') sent.push_back(c);
    EXPECT_EQ(sent, (std::vector<std::string>{"u10", "u15"}));
}

// The buttons keep their effect on the interpreter: Step still sets single step although the board
// hears nothing.
TEST_F(PauseDialog, InGraphicModeNothingIsSent) {
    gDisplay.MachineMode = 0;
    gDisplay.GraphicsMode = 1;
    screen.keyPause.Script({Act::Step});
    ShowKeyPause();
    EXPECT_TRUE(board.Commands().empty());
    EXPECT_EQ(gInterp.SingleStep, 1);
}

}  // namespace
}  // namespace qv::test
