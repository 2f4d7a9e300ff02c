/*
 * Runs moves against a simulated QB710 board, and at the end against a simulated older card, and
 * checks how they finish: at the target, at a limit, in a stall, on a shield, pause or stop, or
 * with unusable replies. A move call returns only when the move has ended, so whatever has to
 * happen on the way is put in place beforehand, as a hook on the clock's pumps, a scripted dialog
 * or a prepared fault. Afterwards the simulator's counters, at 2000 counts a unit, are compared
 * with the positions the program keeps, along with the recorded messages and commands.
 */
#include "app/link/move_watch.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/display/readout.h"
#include "app/display/state.h"
#include "app/display/status_bar.h"
#include "app/link/command_channel.h"
#include "app/link/counter_reads.h"
#include "app/link/linear_move.h"
#include "app/link/move_results.h"
#include "app/machine/state.h"
#include "app/manual/state.h"
#include "app/program/run_state.h"
#include "sim/card_sim.h"
#include "tests/link/move_fixture.h"
#include "tests/support/installed.h"

namespace qv::test {
namespace {

using sim::kA;
using sim::kX;
using sim::kY;
using sim::kZ;
using Act = RecordingKeyPauseView::Act;

class MoveWatch : public MoveFixture {
protected:
    // Blocks until the move has ended. Distances are in units and the default feed of 1 unit a
    // second is 2000 steps a second. The status is dropped; results are read from gMotion instead.
    void Move(float x, float y = 0, float z = 0, float feed = 1) {
        Target(x, y, z);
        Feed(feed);
        int16_t status = 0;
        ExecuteLinearMove(status);
    }
    // Runs `action` once, on the first pump after the X counter passed `count`.
    void WhenXPasses(int32_t count, std::function<void()> action) {
        // The flag lives inside the lambda, which is why it is mutable, and is set before the
        // action runs so that the action cannot be entered twice. The counter may already be some
        // steps beyond `count` when a pump sees it, so tests check ranges for where a stopped move
        // ends. Works for moves in the plus direction only.
        clock.OnPump([this, count, action, done = false]() mutable {
            if (done || board.Machine().Counter(kX) < count) return;
            done = true;
            action();
        });
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& b : dialogs.Messages()) out.push_back(b.text);
        return out;
    }
    // Counts the C commands whatever value they carry, so one that a test sends itself to switch
    // an output on counts as well.
    int Outputs() const {
        int n = 0;
        for (const auto& c : board.Commands()) n += c[0] == 'C';
        return n;
    }
};

TEST_F(MoveWatch, AnUnexpectedLimitEndsTheRunWithTheSwitchNamed) {
    // The plus switch closes at 1500 counts, 0.75 unit, short of the 2000 the move asks for.
    board.Machine().SetTravel(kX, -100000, 1500);
    Move(1);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Unexpected limit switch closure on: X+ (M1+)"}));
    EXPECT_EQ(dialogs.Messages()[0].style, vbOKOnly);
    EXPECT_EQ(dialogs.Messages()[0].title, "System Message");
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    EXPECT_EQ(Outputs(), 8);  // StopRun: every output off
    // The limit has been dealt with by the time the move returns, so no limit code is left here.
    EXPECT_EQ(gMotion.MoveResult, 0);
    EXPECT_EQ(Counter(kX), 1500);
    EXPECT_FLOAT_EQ(gLink.mxpos, 0.75f);
}

TEST_F(MoveWatch, LimitSeekEndsSilently) {
    board.Machine().SetTravel(kX, -100000, 1500);
    // In this mode running into the switch is the expected end of the move, so the closure that
    // stopped the run in the test before brings no message and leaves the run on.
    gMotion.SpecialMoveMode = 2;
    Move(1);
    EXPECT_TRUE(dialogs.Messages().empty());
    EXPECT_NE(gInterp.ProgramRunning, 0);
    EXPECT_EQ(Counter(kX), 1500);
}

TEST_F(MoveWatch, StatusWordsNameEveryClosedSwitchOfTheMovedAxes) {
    struct Case {
        // The bits come in pairs, minus then plus, in motor order X, Z, Y, A: 1 << 5 is Y plus, 1
        // << 2 is Z minus, and bits 6 and 7 are the two A switches.
        int32_t closedBits;   // closed by hand besides the X plus switch the move runs into
        int16_t inputs;       // active inputs (status bits 8..15)
        const char* message;  // "" when the run goes on
    } cases[] = {
        {0, 0, "Unexpected limit switch closure on: X+ (M1+)"},
        {1 << 5, 0, "Unexpected limit switch closure on: X+ (M1+), Y+ (M3+)"},
        {1 << 2, 0, "Unexpected limit switch closure on: X+ (M1+)"},  // Z did not move
        {(1 << 6) | (1 << 7), 1, "Unexpected limit switch closure on: X+ (M1+), A- (M4-), A+ (M4+)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        gParams.Axis4Type = 1;
        // The limit of the case before ended the run, so it is switched on again. Counters and
        // program positions go back to 0 together, or the next move would be worked out from the
        // wrong start.
        gInterp.ProgramRunning = -1;
        dialogs.Clear();
        board.Machine().SetCounter(kX, 0);
        board.Machine().SetCounter(kY, 0);
        board.Machine().SetCounter(kA, 0);
        gLink.mxpos = gLink.mypos = gLink.mapos = 0;
        board.Machine().SetTravel(kX, -100000, 500);
        for (int bit = 0; bit < 8; ++bit) board.Machine().SetLimitSwitch(bit, (c.closedBits >> bit) & 1);
        board.Machine().SetInput(1, c.inputs != 0);
        // X, Y and A move and Z stays at 0, which is why a closed Z switch goes unnamed. X asks
        // for 2000 counts but its travel ends at 500, so every case runs into X plus.
        Target(1, 0.5f, 0, 10);
        Feed(1);
        int16_t status = 0;
        ExecuteLinearMove(status);
        EXPECT_EQ(Texts(), (std::vector<std::string>{c.message}));
    }
}

TEST_F(MoveWatch, AReturnToStartReportsAClosedSwitchOnceAndAcceptsEveryLimitBit) {
    gMotion.SpecialOp = 3;
    gMotion.SpecialMoveMode = 1;
    board.Machine().SetLimitSwitch(5, true);  // Y plus (status 32) closes as the move ends
    Move(0.5f, 0.5f);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Unexpected limit switch closure on: Y+ (M3+)"}));
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    // Y covers its full half unit, 1000 counts: the closed switch is reported after the move and
    // does not cut it short.
    EXPECT_EQ(Counter(kY), 1000);
    EXPECT_EQ(Count("S"), 2);  // the watch's check after the move, then the move's result
}

TEST_F(MoveWatch, InputsAboveTheLimitBitsAreNoLimit) {
    board.Machine().SetInput(3, true);
    Move(0.5f);
    EXPECT_TRUE(dialogs.Messages().empty());
    EXPECT_NE(gInterp.ProgramRunning, 0);
    EXPECT_EQ(Counter(kX), 1000);
}

TEST_F(MoveWatch, AStalledBoardEndsTheWatchShortOfTheTarget) {
    for (bool reportsSpeed : {false, true}) {
        SCOPED_TRACE(reportsSpeed ? "still reports a speed" : "reports no speed");
        // The counter freezes at 700 of 2000 counts, which is 0.35 unit. Counter and program
        // position are then set back to 0, because the first round leaves both at the stall point.
        board.Machine().StallAt(kX, 700, reportsSpeed);
        board.Machine().SetCounter(kX, 0);
        gLink.mxpos = 0;
        const double start = clock.Elapsed();
        Move(1);
        EXPECT_EQ(Counter(kX), 700);
        EXPECT_FLOAT_EQ(gLink.mxpos, 0.35f);
        EXPECT_EQ(gMotion.MoveResult, 0);
        EXPECT_TRUE(dialogs.Messages().empty());
        // A board that still reports a speed is given the frozen-counter time.
        if (reportsSpeed) { EXPECT_GE(clock.Elapsed() - start, 10.0); }
        else EXPECT_LT(clock.Elapsed() - start, 10.0);
    }
}

TEST_F(MoveWatch, ASlowMoveIsWatchedToItsLastStep) {
    // Two steps a second: many polls in a row see the same counters.
    Move(0.005f, 0, 0, 0.001f);
    EXPECT_EQ(Counter(kX), 10);
    EXPECT_FLOAT_EQ(gLink.mxpos, 0.005f);
    // Ten steps at two a second take about five seconds. More than ten of these questions show
    // that the watch kept polling and did not take unchanged counters for the end of the move.
    EXPECT_GT(Count("$"), 10);
}

TEST_F(MoveWatch, AShieldOpenedDuringTheMoveEndsItWithResult51) {
    WhenXPasses(600, [this] { board.Machine().SetShieldOpen(true, clock.MonotonicSeconds()); });
    int16_t status = 0;
    Target(1, 0, 0);
    Feed(1);
    RunMoveStep(status);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Shield is Open! Close shield to resume machining!"}));
    EXPECT_EQ(dialogs.Messages()[0].style, vbOKOnly + vbCritical);
    // The shield result stays in MoveResult and is also found in MoveStop after RunMoveStep,
    // unlike a limit, after which MoveResult is 0.
    EXPECT_EQ(gMotion.MoveResult, kResultShieldOpen);
    EXPECT_EQ(gMotion.MoveStop, kResultShieldOpen);
    EXPECT_EQ(gLink.ISParam[2], 0);
    EXPECT_LT(Counter(kX), 2000);
    EXPECT_EQ(Count("["), 1);
    // Closing the shield must not let the board finish the move.
    ExpectBoardStaysPut();
}

TEST_F(MoveWatch, ThePendantPauseHoldsTheMoveUntilContinue) {
    // Pause and hold input together are shown as a program pause; the hold input alone, in the
    // next test, is shown as a shield pause.
    WhenXPasses(600, [this] {
        board.Machine().SetPauseInput(true);
        board.Machine().SetHoldInput(true, clock.MonotonicSeconds());
    });
    // The inputs have to be released from inside the dialog's hook, since Move does not return
    // before the pause is over and a board still held could not finish the move.
    screen.keyPause.onAct = [this](Act, KeyPauseDialog&) {
        board.Machine().SetPauseInput(false);
        board.Machine().SetHoldInput(false, clock.MonotonicSeconds());
    };
    screen.keyPause.Script({Act::Continue});
    Move(1);
    ASSERT_EQ(screen.keyPause.shown.size(), 1u);
    EXPECT_EQ(screen.keyPause.shown[0].Label1, " <PROGRAM PAUSE>");
    EXPECT_EQ(gMotion.PendantKeyState, 0);
    EXPECT_EQ(Count("{"), 0);  // the board holds by itself
    EXPECT_EQ(Count("}"), 1);
    EXPECT_EQ(Counter(kX), 2000);
    EXPECT_NE(gInterp.ProgramRunning, 0);
}

TEST_F(MoveWatch, TheHoldInputAloneIsAShieldPauseThatTakesTheSpindleDown) {
    gMachine.SpindleState = 1;
    gMachine.RunSpindleState = 1;
    WhenXPasses(600, [this] { board.Machine().SetHoldInput(true, clock.MonotonicSeconds()); });
    screen.keyPause.onAct = [this](Act, KeyPauseDialog&) { board.Machine().SetHoldInput(false, clock.MonotonicSeconds()); };
    screen.keyPause.Script({Act::Continue});
    Move(1);
    ASSERT_EQ(screen.keyPause.shown.size(), 1u);
    EXPECT_EQ(screen.keyPause.shown[0].Label1, "      <Shield Pause>");
    EXPECT_TRUE(screen.keyPause.shown[0].Label2Visible);
    EXPECT_EQ(gMachine.SpindleState, 1);  // Continue switched it on again
    EXPECT_EQ(gMachine.RunSpindleState, 0);
    EXPECT_EQ(Counter(kX), 2000);
}

TEST_F(MoveWatch, WithFeedHoldTheWatchWaitsOutTheHold) {
    // In this mode the hold input that opened a dialog in the test before opens none; the watch
    // simply goes on until the hold ends.
    gParams.FeedHoldMode = 1;
    WhenXPasses(600, [this] { board.Machine().SetHoldInput(true, clock.MonotonicSeconds()); });
    const double holdFrom = clock.Elapsed();
    int pumps = 0;
    auto hook = [this, &pumps] {
        // Only pumps during the hold are counted, because && skips the increment otherwise. The
        // 300th releases the hold, so the count stands still at exactly 300 from then on.
        if (board.Machine().Held() && ++pumps == 300) board.Machine().SetHoldInput(false, clock.MonotonicSeconds());
    };
    // The counting hook is installed from within the action, once the hold input is on.
    WhenXPasses(600, [this, hook]() mutable {
        board.Machine().SetHoldInput(true, clock.MonotonicSeconds());
        clock.OnPump(hook);
    });
    Move(1);
    EXPECT_TRUE(screen.keyPause.shown.empty());
    EXPECT_EQ(pumps, 300);
    EXPECT_EQ(Counter(kX), 2000);
    EXPECT_GT(clock.Elapsed() - holdFrom, 1.0);
}

TEST_F(MoveWatch, TheBoardsStopInputEndsTheRun) {
    gParams.TrackExternalControls = -1;
    ChangeIcon(2);
    // Both start at a non-zero value, so the zeros checked below show that the stop cleared them.
    gMotion.SpecialMoveMode = 1;
    gManual.DiagRunning = 1;
    WhenXPasses(600, [this] {
        // Register and stop are set within one pump, so the watch cannot poll between them and see
        // the one without the other.
        board.Machine().SetRegister(47, 1);
        board.Machine().Execute("Q", clock.MonotonicSeconds());  // the board stops by itself
    });
    Move(1);
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    EXPECT_EQ(gMotion.SpecialMoveMode, 0);
    EXPECT_EQ(gManual.DiagRunning, 0);
    EXPECT_EQ(Count("Q"), 1);
    EXPECT_EQ(Outputs(), 8);
    EXPECT_FALSE(RunShownAsRunning());
    EXPECT_EQ(StatusText(2), "STATUS: Idle");
    // Where the board stops depends on the pump that saw count 600, so the position is compared
    // with the counter and not with a fixed number.
    EXPECT_FLOAT_EQ(gLink.mxpos, Counter(kX) / 2000.0f);
    EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(MoveWatch, GarbledAndMissingCounterRepliesAreAskedAgain) {
    // Four kinds of unusable reply: a letter inside a number, no answer, a number too large for 32
    // bits, and two fields where a counter reply from this board has five. None of them may end up
    // as a position.
    board.Faults().Aim('E', "E12x,0,0,0,0", 3);
    board.Faults().AimSilence('E', 0);
    board.Faults().Aim('E', "E99999999999,0,0,0,0", 0);
    board.Faults().Aim('E', "E1000,0", 0);
    Move(1);
    EXPECT_EQ(Counter(kX), 2000);
    EXPECT_FLOAT_EQ(gLink.mxpos, 1);
    // An empty list shows that the prepared faults were used up; otherwise the move could have
    // succeeded without meeting them.
    EXPECT_TRUE(board.Faults().aimed.empty());
    EXPECT_TRUE(dialogs.Messages().empty());
}

// A board that gives no usable counter reply any more ends the run: the whole
// stop ("}", "Q" and every output off) is on the line before the operator is
// told, without waiting on a board that may only have lost its voice and cut
// on with the spindle on; a board that reads again while the box is still
// open stops at once. It may garble its replies, or fall silent. The position
// the program keeps is then the last one the board reported, and the status
// bar says that nothing newer is known.
TEST_F(MoveWatch, ABoardThatStopsAnsweringIsStoppedBeforeTheOperatorIsTold) {
    const std::string lost = "No usable counter reply from the QB710 while watching the move.\r\rThe run is stopped.";
    for (const bool silent : {false, true}) {
        SCOPED_TRACE(silent ? "silent" : "garbled replies");
        // Assigning keeps the same object, so the port built on it goes on talking to this board,
        // now with fresh counters, commands and faults. PlaceAt then brings the program's
        // positions in line.
        board = sim::Qb710Board(115200);
        PlaceAt(0, 0, 0);
        dialogs.Clear();
        gInterp.ProgramRunning = -1;
        // On this board 0 switches an output on and 1 switches it off. Outputs 1 and 2 are on at
        // the start, and a complete stop must leave all eight at 1.
        SendAndGet("C1,0");
        SendAndGet("C2,0");
        WhenXPasses(600, [this, silent] {
            if (silent) {
                port.Pause();
                return;
            }
            // Forty bad replies outlast the repeated questions of the watch, while the few of the
            // test before are overcome.
            for (int i = 0; i < 40; ++i) board.Faults().Aim('E', "Ebroken", 0);
        });
        // The starting values fail the checks below if the message never comes.
        bool moving = true;
        std::vector<int> outputs;
        dialogs.onMessage = [&](const RecordedBox& box) {
            if (box.text != lost) return;
            // No test time passes between opening the box and this Advance, so what the board does
            // now can only come from commands sent before the operator was told.
            port.Resume();  // the board reads what waits for it, the box still open
            board.Advance(clock.MonotonicSeconds());
            moving = board.Machine().Moving();
            for (int n = 1; n <= 8; ++n) outputs.push_back(board.Machine().Output(n));
        };
        Move(1, 0, 0, 0.02f);  // fifty seconds
        clock.OnPump(nullptr);
        // The hook refers to `moving` and `outputs`, which end with this round, so it must not
        // outlive them.
        dialogs.onMessage = nullptr;
        ASSERT_FALSE(dialogs.Messages().empty());
        EXPECT_EQ(Texts(), std::vector<std::string>{lost}) << "a question before or after the stop";
        EXPECT_EQ(dialogs.Messages()[0].style, vbOKOnly + vbCritical);
        EXPECT_FALSE(moving) << "the board was still moving once it read what it was sent";
        EXPECT_EQ(outputs, std::vector<int>(8, 1)) << "outputs still on once the board read what it was sent";
        EXPECT_EQ(gInterp.ProgramRunning, 0);
        EXPECT_LT(Counter(kX), 2000);
        ExpectBoardStaysPut();

        // Where the board last answered, not the move's target nor where it
        // went on to while it did not answer.
        EXPECT_GE(gLink.mxpos, 0.3f);
        // The fault starts at 600 counts or just above, 0.3 unit. A silent board moves on until it
        // reads the stop, so its counter is ahead of the last position it reported.
        if (silent) { EXPECT_LT(gLink.mxpos, Counter(kX) / 2000.0f); }
        // Target, interpreter and graph all take over the last reported position, so none of them
        // still holds the 1 the move was aimed at.
        EXPECT_EQ(gLink.XTarget, gLink.mxpos);
        EXPECT_EQ(gInterp.XParam, gLink.mxpos);
        EXPECT_EQ(gDisplay.XGraphPos, gLink.mxpos);
        ShowReadout();
        EXPECT_EQ(gDisplay.lblCounterX, ReadoutText(gLink.mxpos, "i"));
        EXPECT_EQ(StatusText(2), kLastReportedStatus);
        // The board's next counter reply ends that.
        board.Faults().aimed.clear();
        ReadCounters();
        EXPECT_EQ(gLink.mxpos, Counter(kX) / 2000.0f);
        EXPECT_EQ(StatusText(2), "STATUS: Idle");
    }
}

TEST_F(MoveWatch, AGarbledStatusReplyStopsTheRun) {
    // Read leniently, this reply would give 1, the bit of the X minus switch; it must count as
    // unreadable and not as a limit.
    board.Faults().Aim('S', "S1x");
    SendAndGet("C1,0");
    int spindleWhenTold = -1;
    // The output is sampled while the box is opening, so 1 (off) proves that the stop came first.
    // The initial -1 would remain if no message came.
    dialogs.onMessage = [&](const RecordedBox&) { spindleWhenTold = board.Machine().Output(1); };
    Move(0.5f);
    dialogs.onMessage = nullptr;
    EXPECT_EQ(spindleWhenTold, 1) << "the spindle was still on when the operator was told";
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].text,
              "Unreadable status reply from the QB710 after a move: \"S1x\"\r\rThe run is stopped.");
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    EXPECT_EQ(gMotion.MoveResult, 0);
}

// The watch ends at the next pass, and the board does not go on with the
// move nobody watches any more.
TEST_F(MoveWatch, AStopRequestEndsTheWatchAtTheNextPass) {
    WhenXPasses(600, [] { gInterp.ProgramRunning = 0; });
    Move(1);
    // The request comes at about 600 counts. Staying below 1000 leaves the watch some 400 counts,
    // a fifth of a second at this feed, to notice it.
    EXPECT_LT(Counter(kX), 1000);
    EXPECT_TRUE(dialogs.Messages().empty());
    ExpectBoardStaysPut();
}

TEST_F(MoveWatch, DiagnosticsAndTrackingFollowTheCounters) {
    gManual.frmDiags.Visible = true;
    gDisplay.TrackTool = 1;
    // Gives the canvas a known current point, so the checks at the end can tell that tracking the
    // tool puts it back.
    screen.canvas.SetCurrent(5, 6);
    std::string movingCaption;
    clock.OnPump([&] {
        // Keeps the first caption shown while X is under way, since later ones overwrite it.
        if (movingCaption.empty() && board.Machine().Counter(kX) > 0) movingCaption = gManual.frmDiags.Frame1Caption;
    });
    Move(1);
    EXPECT_EQ(gManual.TopSpeedSeen, 200);
    // 2000 steps a second of 20000: 10 %.
    EXPECT_EQ(movingCaption, "Speed:  2000     FRO: 10 %");
    EXPECT_FALSE(screen.canvas.CallsOf("PSet").empty());
    EXPECT_EQ(screen.canvas.CallsOf("PSet")[0].substr(screen.canvas.CallsOf("PSet")[0].rfind(' ')), " 255");
    EXPECT_DOUBLE_EQ(screen.canvas.CurrentX(), 5);
    EXPECT_DOUBLE_EQ(screen.canvas.CurrentY(), 6);
    EXPECT_NE(gDisplay.Image3Visible, 0);
}

TEST_F(MoveWatch, WaitForMotionStopReadsUntilTheCountersStandStill) {
    board.Machine().Execute("V1000", 0);
    // The move is started on the machine itself, so the program has no target for it. The 0.25 in
    // mxpos, 500 of 2000 counts, comes from the counters read during the wait.
    board.Machine().Execute("M500,0,0,0", clock.MonotonicSeconds());
    EXPECT_TRUE(WaitForMotionStop(5, -1));
    EXPECT_EQ(Counter(kX), 500);
    EXPECT_FLOAT_EQ(gLink.mxpos, 0.25f);
    // This move lasts far longer than the one second allowed, so the wait gives up and returns
    // false; the upper bound checks that it does so promptly.
    board.Machine().Execute("M100000,0,0,0", clock.MonotonicSeconds());
    const double start = clock.Elapsed();
    EXPECT_FALSE(WaitForMotionStop(1, 0));
    EXPECT_GE(clock.Elapsed() - start, 1.0);
    EXPECT_LT(clock.Elapsed() - start, 1.5);
}

TEST(MoveTexts, LimitAndEncoderTexts) {
    // No fixture resets the program state for this test, so it starts from default values and
    // restores them at the end.
    gParams = MachineParameterSet{};
    gMotion = MotionState{};
    gParams.XPolarity = -1;
    gParams.YPolarity = 1;
    gParams.ZPolarity = 1;
    // The index is the limit code: 1 to 8 name a switch, and 0 and 9 give an empty text. With X
    // polarity -1 the axis sign is opposite to the motor sign, so code 1, motor 1 minus, is X+.
    const char* limits[] = {"", "X+ (M1-)", "X- (M1+)", "Z- (M2-)", "Z+ (M2+)", "Y- (M3-)", "Y+ (M3+)", "A- (M4-)",
                            "A+ (M4+)", ""};
    for (int code = 0; code <= 9; ++code) EXPECT_EQ(LimitSwitchText(code), limits[code]) << code;
    gParams.XPolarity = 1;
    EXPECT_EQ(ClosedLimitsText(3, 1), "X- (M1-), X+ (M1+)");
    // With 0 as second argument only axes that moved are named: 16 is Y minus and stays out until
    // YMoveSteps is non-zero. With 1 the steps do not matter.
    EXPECT_EQ(ClosedLimitsText(16, 0), "");
    gMotion.YMoveSteps = 5;
    EXPECT_EQ(ClosedLimitsText(16, 0), "Y- (M3-)");
    EXPECT_EQ(ClosedLimitsText(0x1FF, 1),
              "X- (M1-), X+ (M1+), Z- (M2-), Z+ (M2+), Y- (M3-), Y+ (M3+), A- (M4-), A+ (M4+)");
    gParams.XPolarity = -1;
    EXPECT_EQ(ClosedLimitsText(1, 1), "X+ (M1-)");
    // The lowest set limit bit decides, and its number plus one is the code: 6 has bits 1 and 2
    // and gives 2, 192 has bits 6 and 7 and gives 7. 256 lies above the eight limit bits and gives
    // 0.
    EXPECT_EQ(LimitResultOfStatus(6), 2);
    EXPECT_EQ(LimitResultOfStatus(192), 7);
    EXPECT_EQ(LimitResultOfStatus(256), 0);
    EXPECT_EQ(EncoderErrorText(32), "Encoder error on X axis\rCorrect and Continue?");
    EXPECT_EQ(EncoderErrorText(35), "Encoder error on A axis\rCorrect and Continue?");
    EXPECT_EQ(EncoderErrorText(36), "");
    // Text longer than the width is cut, not just padded.
    EXPECT_EQ(PadRight("0123456789", 8), "01234567");
    EXPECT_EQ(PadRight(" 20", 8), " 20     ");
    gParams = MachineParameterSet{};
    gMotion = MotionState{};
}

// The older cards: moves end with their result in the move's reply.
class CardMoves : public MoveWatch {
protected:
    // The base set-up selects the QB710, so the card's settings have to come after it.
    void SetUp() override {
        MoveWatch::SetUp();
        gParams.ControllerType = "KORVELD";
        gLink.QB710InUse = 0;
    }
    // Must stay declared before `installed`: members are built in order and destroyed in reverse,
    // so the card exists for as long as the channel refers to it.
    sim::CardSim card;
    Installed<DeviceChannel> installed{gDevices.deviceChannel, card};
    int CardCount(const std::string& prefix) const {
        return static_cast<int>(std::count_if(card.Commands().begin(), card.Commands().end(),
                                              [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
    }
};

TEST_F(CardMoves, AnEncoderErrorAnsweredYesMovesTheRest) {
    // The first move breaks off halfway with code 33, the Z encoder error. The second "m" command
    // makes the other half, which brings X to 2000 and Z to 1000.
    card.ForceMoveResult(33, 0.5);
    dialogs.Answer(vbYes);
    Move(1, 0, 0.5f);
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].text, "Encoder error on Z axis\rCorrect and Continue?");
    EXPECT_EQ(dialogs.Messages()[0].style, vbYesNo + vbExclamation);
    EXPECT_EQ(card.Counter(kX), 2000);
    EXPECT_EQ(card.Counter(kZ), 1000);
    EXPECT_EQ(CardCount("m"), 2);
    EXPECT_EQ(gMotion.MoveResult, 0);
}

TEST_F(CardMoves, AnEncoderErrorAnsweredNoStopsTheRun) {
    card.ForceMoveResult(34, 0.5);
    dialogs.Answer(vbNo);
    int16_t status = 0;
    Target(1, 0, 0);
    Feed(1);
    RunMoveStep(status);
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    EXPECT_EQ(gMotion.MoveResult, 34);
    EXPECT_EQ(gMotion.MoveStop, 34);
    // The interpreter's position is where the card stopped, half of the one unit, and not the
    // target. The code stays in MoveResult here, while the answer Yes leaves 0.
    EXPECT_FLOAT_EQ(gInterp.XParam, 0.5f);
    EXPECT_EQ(CardCount("c"), 8);  // outputs off through StopRun
    EXPECT_EQ(CardCount("m"), 1);
}

TEST_F(CardMoves, ALimitIsNamedByItsCode) {
    card.SetTravel(kY, -10000, 400);
    Move(0, 1);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Unexpected limit switch closure on: Y+ (M3+)"}));
    EXPECT_EQ(gInterp.ProgramRunning, 0);
}

TEST_F(CardMoves, AnOpenShieldWaitsForTheOperatorAndTheMoveGoesOnFromWhereItStopped) {
    gMachine.SpindleState = 2;
    gMachine.RunSpindleState = 1;
    // The move stops after a quarter, 500 of 2000 counts. The card's move command takes distances,
    // so the rest is sent as 1500.
    card.ForceMoveResult(51, 0.25);
    card.SetShieldOpen(true);
    card.CloseShieldAfterReads(2);  // the operator closes it after the second message
    Move(1);
    EXPECT_EQ(Texts(), (std::vector<std::string>(2, " Safety shield is open! Close Shield to resume machining.")));
    EXPECT_EQ(dialogs.Messages()[0].style, vbOKOnly + vbCritical);
    EXPECT_EQ(card.Counter(kX), 2000);
    // The rest of the move, not the whole move again.
    EXPECT_EQ(CardCount("m2000,0,0,0"), 1);
    EXPECT_EQ(CardCount("m1500,0,0,0"), 1);
    // The spindle went off for the messages and came back in its direction.
    EXPECT_EQ(CardCount("c5,0"), 1);
    // On the card 1 switches this output on and 0 switches it off, the reverse of the board's C
    // commands.
    EXPECT_EQ(CardCount("c5,1"), 1);
    EXPECT_EQ(gMachine.SpindleState, 2);
}

// The spindle comes back after the shield closed, but its serial drive's
// link is down: the run ends there, and neither the spindle nor the rest of
// the move goes on.
TEST_F(CardMoves, AfterTheShieldASpindleThatCannotRestartEndsTheRun) {
    gParams.BrisanoSelected = 1;  // its link is down
    gMachine.SpindleState = 2;
    gMachine.RunSpindleState = 1;
    card.ForceMoveResult(51, 0.25);
    card.SetShieldOpen(true);
    card.CloseShieldAfterReads(1);
    const double before = clock.Elapsed();
    Move(1);
    ASSERT_EQ(Texts().size(), 2u);
    EXPECT_EQ(Texts()[1].rfind("The serial spindle drive is not connected", 0), 0u) << Texts()[1];
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    EXPECT_EQ(CardCount("c5,1"), 0) << "reverse not switched on again";
    EXPECT_EQ(CardCount("m"), 1) << "the rest of the move stays unmade";
    // Still at the quarter where the shield stopped the move.
    EXPECT_EQ(card.Counter(kX), 500);
    EXPECT_LT(clock.Elapsed() - before, 1.0) << "no spin-up to wait for";
}

TEST_F(CardMoves, APauseKeyFollowedByStopEndsTheRunWithoutAnotherMove) {
    // This result, like 129 in the next test, opens the key pause dialog; the button pressed there
    // decides whether the second half is sent.
    card.ForceMoveResult(185, 0.5);
    screen.keyPause.Script({Act::Stop});
    Move(1);
    ASSERT_EQ(screen.keyPause.shown.size(), 1u);
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    EXPECT_NE(gInterp.gProgramCancelled, 0);
    EXPECT_EQ(CardCount("m"), 1);
    EXPECT_EQ(CardCount("u10"), 1);
    EXPECT_EQ(gMotion.MoveResult, 0);
}

TEST_F(CardMoves, APauseKeyFollowedByContinueMovesTheRest) {
    card.ForceMoveResult(129, 0.5);
    screen.keyPause.Script({Act::Continue});
    Move(1);
    EXPECT_EQ(card.Counter(kX), 2000);
    EXPECT_EQ(CardCount("m2000,0,0,0"), 1);
    EXPECT_EQ(CardCount("m1000,0,0,0"), 1);
    EXPECT_NE(gInterp.ProgramRunning, 0);
}

}  // namespace
}  // namespace qv::test
