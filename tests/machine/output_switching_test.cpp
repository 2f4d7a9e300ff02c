/*
 * Tests the single switch of an output, NewIsControl: the command it sends, the state it records
 * and the delay it may wait. A command is sent in machine mode with no file loading, and a wait is
 * added when a run or a typed block really changes the output and its delay is positive. While
 * waiting, the count goes to the status bar and no window events run. Commands are read from the
 * simulated board or card, and time from the fixture's clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/config/state.h"
#include "app/display/state.h"
#include "app/display/status_bar.h"
#include "app/display/view.h"
#include "app/interp/state.h"
#include "app/machine/outputs.h"
#include "app/machine/state.h"
#include "app/mainwin/state.h"
#include "app/screen.h"
#include "platform/devices.h"
#include "sim/card_sim.h"
#include "tests/link/link_fixture.h"
#include "tests/support/installed.h"

namespace qv::test {
namespace {

// Every status text and progress-bar state the window was told to show.
class StatusLog : public DisplayView {
public:
    // A text is kept only when it differs from the last one, but the bar's state is added at every
    // call. The two lists differ in length, so their positions do not match.
    void DisplayChanged() override {
        const std::string text = StatusText(2);
        if (!text.empty() && (texts.empty() || texts.back() != text)) texts.push_back(text);
        barStates.push_back(gDisplay.ProgressBar1.Visible);
    }
    std::vector<std::string> texts;
    std::vector<int16_t> barStates;
};

class OutputSwitching : public LinkFixture {
protected:
    std::vector<std::string> BoardOutputCommands() const {
        std::vector<std::string> out;
        for (const auto& c : board.Commands())
            if (!c.empty() && c[0] == 'C') out.push_back(c);
        return out;
    }
};

TEST_F(OutputSwitching, EveryControllerTakesTheSameCommandAndOnlyTheQB710InvertsTheLevel) {
    struct Case {
        const char* controller;
        int16_t output, state;
        // The letter c, the output and the level. For the QB710 the level is 1 minus the state, so
        // output 3 switched on gives "c3,0"; the other controllers give "c3,1".
        const char* command;
    } cases[] = {
        {"QB710", 3, 1, "c3,0"},       // the board switches on at level 0
        {"QB710", 3, 0, "c3,1"},
        {"qb710", 1, 1, "c1,0"},       // the type is compared upper-cased
        {"QB710", 8, 0, "c8,1"},
        {"KORVELD", 3, 1, "c3,1"},     // the cards take the level as it is
        {"KORVELD", 3, 0, "c3,0"},
        {"MARIVO PLUS", 2, 1, "c2,1"},
        {"MARIVO PLUS", 8, 0, "c8,0"},
    };
    for (const Case& c : cases) {
        gParams.ControllerType = c.controller;
        EXPECT_EQ(OutputCommand(c.output, c.state), c.command) << c.controller << " " << c.output << "," << c.state;
    }

    // The card receives exactly that line; the QB710 board sets the level.
    sim::CardSim card;
    // The card stays installed to the end of the test, yet the QB710 commands below reach the
    // board: the controller type decides where a command goes.
    Installed installedCard(gDevices.deviceChannel, card);
    gParams.ControllerType = "KORVELD";
    NewIsControl(3, 1);
    NewIsControl(3, 0);
    EXPECT_EQ(card.Commands(), (std::vector<std::string>{"c3,1", "c3,0"}));
    gParams.ControllerType = "QB710";
    NewIsControl(3, 1);
    EXPECT_EQ(board.Machine().Output(3), 0);
    // The recorded state is not inverted: it is 1 for on while the board's level is 0.
    EXPECT_EQ(gMachine.OutputState[3], 1);
    NewIsControl(3, 0);
    EXPECT_EQ(board.Machine().Output(3), 1);
    EXPECT_EQ(gMachine.OutputState[3], 0);
}

TEST_F(OutputSwitching, AnOutputNumberOutOfRangeSendsNothingAndReportsError9) {
    for (int16_t output : {int16_t{-1}, int16_t{9}, int16_t{200}}) {
        // Set beforehand, because the error message comes up inside the call and waits for its
        // answer.
        screen.dialogs.Answer(vbYes);  // go on after the error
        const size_t before = board.Commands().size();
        NewIsControl(output, 1);
        EXPECT_EQ(board.Commands().size(), before) << output;
        ASSERT_FALSE(dialogs.Messages().empty()) << output;
        EXPECT_EQ(dialogs.Messages().front().text, "NewIsControl ( )\r\n\r\nError #9 :  Subscript out of range");
        // Emptied so that the first message of the next pass is its own.
        dialogs.Clear();
    }
    for (int16_t s : gMachine.OutputState) EXPECT_EQ(s, 0);
}

TEST_F(OutputSwitching, DuringARunTheOnDelayCountsUpInTheStatusBarWithoutPumpingEvents) {
    StatusLog log;
    Installed installedLog(gScreen.display, log);
    gInterp.ProgramRunning = -1;
    // The progress bar has to be hidden during the delay and come back after it, so it starts out
    // shown.
    gDisplay.ProgressBar1.Visible = -1;
    Control(ControlId::sbStatusBar).Visible = 0;  // the operator had hidden it
    gParams.DelayOn[2] = 2.5f;
    const double start = clock.Elapsed();
    const int pumps = clock.PumpCount();

    NewIsControl(2, 1);

    EXPECT_GE(clock.Elapsed() - start, 2.5);
    EXPECT_LT(clock.Elapsed() - start, 2.6);
    EXPECT_EQ(clock.PumpCount(), pumps);
    ASSERT_GE(log.texts.size(), 3u);
    // Counts below one have no zero before the point.
    EXPECT_EQ(log.texts.front(), "STATUS: Delay .00");
    EXPECT_EQ(log.texts.back(), "STATUS: Delay 2.50");
    for (const std::string& t : log.texts) EXPECT_EQ(t.rfind("STATUS: Delay ", 0), 0u) << t;
    EXPECT_EQ(StatusText(2), "STATUS: Delay 2.50");  // kept until something else writes there
    EXPECT_EQ(log.barStates.front(), 0);
    EXPECT_EQ(gDisplay.ProgressBar1.Visible, -1);
    // The delay shows the status bar for its count and leaves it shown, although it was hidden
    // before.
    EXPECT_EQ(Control(ControlId::sbStatusBar).Visible, -1);
    EXPECT_EQ(gMachine.OutputState[2], 1);
    EXPECT_EQ(board.Machine().Output(2), 0);
}

// The wait lets no window events run, so the window could not show the
// count by itself: each new count is painted at once, and only a new one.
TEST_F(OutputSwitching, TheDelaysCountIsPaintedAsItChanges) {
    gInterp.ProgramRunning = -1;
    gParams.DelayOff[3] = 0.5f;
    // The output must count as on, or switching it off would change nothing and there would be no
    // delay to paint.
    gMachine.OutputState[3] = 1;
    screen.display.calls.clear();
    const int pumps = clock.PumpCount();

    NewIsControl(3, 0);

    std::vector<std::string> painted;
    // Takes the text between "Painted ", which is 8 long, and the last " | ". With "STATUS: Delay
    // .50" the separator is at 25, which leaves the 17 characters of the text.
    for (const std::string& call : screen.display.calls)
        if (call.rfind("Painted ", 0) == 0) painted.push_back(call.substr(8, call.rfind(" | ") - 8));
    ASSERT_GE(painted.size(), 10u);
    EXPECT_EQ(painted.front(), "STATUS: Delay .00");
    EXPECT_EQ(painted.back(), "STATUS: Delay .50");
    for (size_t i = 1; i < painted.size(); ++i) EXPECT_NE(painted[i], painted[i - 1]) << "painted twice";
    EXPECT_EQ(clock.PumpCount(), pumps);
}

TEST_F(OutputSwitching, NoWaitWhenNothingRunsTheStateIsTheSameOrTheDelayIsNotPositive) {
    struct Case {
        const char* reason;
        int16_t running, typed;
        // Long delays, so that a wait made by mistake goes far over the 0.1 allowed below.
        float delayOn, delayOff;
        int16_t before, state;
    } cases[] = {
        {"no run and no typed block", 0, 0, 5, 5, 0, 1},
        {"already on", -1, 0, 5, 5, 1, 1},
        {"already off", 0, -1, 5, 5, 0, 0},
        {"zero delay", -1, 0, 0, 0, 0, 1},
        {"negative delay", 0, -1, -2, -2, 1, 0},
        {"a state other than on or off", -1, 0, 5, 5, 0, 2},
    };
    for (const Case& c : cases) {
        gInterp.ProgramRunning = c.running;
        gInterp.InteractiveCommand = c.typed;
        gParams.DelayOn[6] = c.delayOn;
        gParams.DelayOff[6] = c.delayOff;
        gMachine.OutputState[6] = c.before;
        // Cleared so that an empty text afterwards shows that this call wrote no count.
        gDisplay.sbStatusBarPanels.clear();
        const size_t before = board.Commands().size();
        const double start = clock.Elapsed();
        NewIsControl(6, c.state);
        EXPECT_LT(clock.Elapsed() - start, 0.1) << c.reason;
        EXPECT_EQ(StatusText(2), "") << c.reason;
        EXPECT_EQ(board.Commands().size(), before + 1) << c.reason;  // sent all the same
        // The state is recorded as given, even the 2 that is neither on nor off.
        EXPECT_EQ(gMachine.OutputState[6], c.state) << c.reason;
    }
    // The typed block waits like a run.
    gInterp.ProgramRunning = 0;
    gInterp.InteractiveCommand = -1;
    gParams.DelayOff[6] = 0.5f;
    gMachine.OutputState[6] = 1;
    const double start = clock.Elapsed();
    NewIsControl(6, 0);
    EXPECT_GE(clock.Elapsed() - start, 0.5);
}

TEST_F(OutputSwitching, GraphicModeAndALoadInProgressSendNothingAndKeepTheState) {
    struct Case {
        const char* reason;
        int16_t machineMode, loading;
    } cases[] = {
        {"graphic mode", 0, 0},
        {"a part program loading", 1, -1},
    };
    for (const Case& c : cases) {
        gDisplay.MachineMode = c.machineMode;
        gMainWin.LoadingFile = c.loading;
        // The run, the delay and the change of state would together cause a wait, so only the mode
        // or the load can be what prevents it.
        gInterp.ProgramRunning = -1;
        gParams.DelayOn[4] = 3;
        gMachine.OutputState[4] = 0;
        const size_t before = board.Commands().size();
        const double start = clock.Elapsed();
        NewIsControl(4, 1);
        EXPECT_EQ(board.Commands().size(), before) << c.reason;
        EXPECT_EQ(gMachine.OutputState[4], 0) << c.reason;
        EXPECT_LT(clock.Elapsed() - start, 0.1) << c.reason;
    }
}

}  // namespace
}  // namespace qv::test
