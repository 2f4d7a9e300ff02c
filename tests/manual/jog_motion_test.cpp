// The QB710 jog window's motion on the in-process board.
#include "app/manual/jog_motion.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/display/readout.h"
#include "app/display/status_bar.h"
#include "app/link/command_channel.h"
#include "app/link/move_watch.h"
#include "app/vb/vb.h"
#include "app/manual/held_input.h"
#include "tests/manual/jog_fixture.h"

namespace qv::test {
namespace {

// Follows a jog from the request or mouse press to the command on the line and the counter it
// leaves. SendJogMove turns a request into one M command, while ArrowMouseDown goes the whole way:
// it checks distance and feed, sends the speed and the move for X, Y or Z, and returns when the
// jog is over. Whatever has to happen during a jog is therefore hung on the event pump beforehand.
// The options and boxes of the window, the key states and the link's last position are shared
// globals, so loops over cases put back what the case before changed.
class JogMotion : public JogFixture {};

TEST_F(JogMotion, ARequestBecomesOneMoveInTheBoardsMotorOrder) {
    struct Case {
        const char* request;
        const char* expected;
        const char* why;
    };
    // Measured moves take option 2's "0.05" (100 steps) or the A box "3" (30 steps).
    const Case cases[] = {
        {"X+", "M2000000,0,0,0", "free form asks for 1000 units"},
        {"X-", "M-2000000,0,0,0", "the sign follows the request"},
        {"Z+", "M0,2000000,0,0", "Z is the second motor"},
        {"Y-", "M0,0,-2000000,0", "Y is the third motor"},
        {"A+", "M0,0,0,10000", "A in degrees at 10 steps a degree"},
        {"TX+", "M100,0,0,0", "measured: the selected distance"},
        {"TZ-", "M0,-100,0,0", "measured and negative"},
        {"TY+", "M0,0,100,0", "measured Y"},
        {"TA-", "M0,0,0,-30", "measured A takes the A distance box"},
    };
    // This switches Free Form off, yet "X+" still asks for 1000 units: the T in the request
    // decides, not the option.
    Measured(2, "0.05");
    W().txtAAxisMeasuredMove = "3";
    for (const Case& c : cases) {
        const size_t before = Sent().size();
        SendJogMove(c.request);
        EXPECT_EQ(MovesSince(before), (std::vector<std::string>{c.expected})) << c.why;
        // A move of 1000 units would still be running at the next case, so each one is stopped
        // first.
        DriverSend("Q");
        DriverGet("", "Q", false, true);
    }
}

TEST_F(JogMotion, AMeasuredDistanceThatIsNoNumberMovesNothing) {
    // Both ways in are tried, the request itself and the mouse press. Not even a speed command may
    // go out.
    for (const char* text : {"", "abc", "."}) {
        Measured(1, text);
        SendJogMove("TX+");
        ArrowMouseDown('X', '+', 1);
    }
    EXPECT_TRUE(Sent().empty());
}

TEST_F(JogMotion, ALargeMeasuredMoveIsQuestionedOnlyWithoutAPoint) {
    struct Case {
        const char* units;
        const char* text;
        bool asks;
        const char* why;
    };
    // 254 mm is 10 inches, so the limit is the same length in both units. The point is looked for
    // in the typed text: "12" asks, "12.0" does not, though the value is equal.
    const Case cases[] = {
        {"i", "12", true, "12 inches is above 10"},
        {"i", "12.0", false, "a typed point is taken as meant"},
        {"i", "9", false, "below 10 inches"},
        {"m", "300", true, "above 254 mm"},
        {"m", "250", false, "below 254 mm"},
    };
    for (const Case& c : cases) {
        gParams.Units = c.units;
        Measured(1, c.text);
        dialogs.Clear();
        if (c.asks) dialogs.Answer(vbNo);
        // True means that the move is to be skipped. No is the answer whenever a box is expected,
        // so the result matches c.asks.
        EXPECT_EQ(ConfirmLargeMove(), c.asks) << c.why;
        EXPECT_EQ(dialogs.Messages().size(), c.asks ? 1u : 0u) << c.why;
    }
    // The last case left millimetres selected, where 12 is far below the limit and no box would
    // come.
    gParams.Units = "i";
    Measured(1, "12");
    dialogs.Clear();
    dialogs.Answer(vbNo);
    ConfirmLargeMove();
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].text,
              "It appears the distance entered may be too large.\r\n\r\nAre you sure you want to move 12 Inches ?\r\n\r\n"
              "Press <Yes> to make this move.\r\nPress <No> to skip this move.\r\n"
              "Press <Cancel> to make the move and cancel further checks.\r\n");
    // The second button, No, is the default, so a careless Enter skips the move.
    EXPECT_EQ(dialogs.Messages()[0].style, vbYesNoCancel + vbQuestion + vbDefaultButton2);

    // Cancel moves and asks no more.
    dialogs.Clear();
    dialogs.Answer(vbCancel);
    EXPECT_FALSE(ConfirmLargeMove());
    // The Cancel is remembered beyond the call that asked: the second call returns at once and the
    // count stays at one box.
    EXPECT_FALSE(ConfirmLargeMove());
    EXPECT_EQ(dialogs.Messages().size(), 1u);
}

TEST_F(JogMotion, AFeedBelowTheMinimumIsResetAndRefusesOneJog) {
    // The typed feed applies only with this option on and the maximum speed off.
    W().optM2P_Feed = -1;
    W().optMaxSpeed = 0;
    W().txtM2P_feedrate = "0.1";
    Measured(1, "0.1");
    ArrowMouseDown('X', '+', 1);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(W().txtM2P_feedrate, "0.2");
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].title, "Feed Rate");
    EXPECT_EQ(dialogs.Messages()[0].text,
              "Invalid Feed Rate entered.  The Feed Rate has been reset to the minimum value of 0.2 IPM.");

    // The same press again now goes through with the corrected 0.2. The speed goes out before the
    // move it applies to, and 0.1 * 2000 gives the 200 steps.
    ArrowMouseDown('X', '+', 1);
    const std::vector<std::string> sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0][0], 'V');
    EXPECT_EQ(sent[1], "M200,0,0,0");
    EXPECT_EQ(Counter(sim::kX), 200);
}

TEST_F(JogMotion, TheSettlingWaitNeedsMoreQuietPollsAtSlowFeeds) {
    struct Case {
        float feed;
        int polls;
    };
    // The counters never change: the wait ends after settling count + 1 polls.
    for (const Case& c : {Case{0.5f, 7}, Case{1.0f, 5}, Case{1.5f, 3}}) {
        gManual.jog.JogFeedRate = c.feed;
        const int before = Polls();
        QB710Jog_Count(true, false);
        EXPECT_EQ(Polls() - before, c.polls) << c.feed;
    }
}

TEST_F(JogMotion, AMeasuredMoveThatNeverStartsEndsAfterAboutThreeSeconds) {
    const double start = clock.MonotonicSeconds();
    // No move was sent, so the counters never change. Without a time limit this wait for a start
    // would not return.
    QB710Jog_Count(true, true);
    const double took = clock.MonotonicSeconds() - start;
    EXPECT_GT(took, 3.0);
    EXPECT_LT(took, 3.5);
}

TEST_F(JogMotion, AMeasuredMouseJogRunsToItsEnd) {
    Measured(1, "0.1");
    // Letting go of the button at once does not cut a measured move short.
    SetKeyState(kLeftMouseButton, kKeyDown);
    // The button is up from the first pump on, long before the 200 steps are done. The counter
    // reaching -200 shows that the release was ignored.
    clock.OnPump([] { SetKeyState(kLeftMouseButton, 0); });
    ArrowMouseDown('Y', '-', 1);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"V20000", "M0,0,-200,0"}));
    EXPECT_EQ(Counter(sim::kY), -200);
    EXPECT_TRUE(W().ArrowsEnabled);
    ExpectBoardStaysPut();
}

TEST_F(JogMotion, AFreeFormMouseJogStopsWhenTheHoldEnds) {
    struct Case {
        std::function<void()> release;
        const char* why;
    };
    const Case cases[] = {
        {[] { SetKeyState(kLeftMouseButton, 0); }, "the button let go"},
        {[] { ReleaseHeldKeysAndButtons(); }, "the window lost the focus or the grab"},
        {[] { gManual.qb710Jog.StopRequested = true; }, "a stop was asked"},
        {[] { gMainWin.QuitRequested = true; }, "the program is to end"},
    };
    for (const Case& c : cases) {
        board.Machine().SetCounter(sim::kX, 0);
        // Flags left set by an earlier case would end this jog before it has moved.
        gManual.qb710Jog.StopRequested = false;
        gMainWin.QuitRequested = false;
        const size_t before = Sent().size();
        // The hold lasts 20 pumps, and then the case's own release takes the place of letting go
        // of the button.
        HoldFor(kLeftMouseButton, 20, c.release);
        ArrowMouseDown('X', '+', 1);
        // The hook goes on firing at each pump after the twentieth and would set the stop or quit
        // flag again, so it is removed before the checks.
        clock.OnPump({});
        const std::vector<std::string> sent = MovesSince(before);
        ASSERT_EQ(sent.size(), 3u) << c.why;
        EXPECT_EQ(sent[0], "V20000") << c.why;
        EXPECT_EQ(sent[1], "M2000000,0,0,0") << c.why;
        EXPECT_EQ(sent[2], "Q") << c.why;
        // Above 0 and below the 2000000 asked for: the axis did move, and the Q cut it short.
        EXPECT_GT(Counter(sim::kX), 0) << c.why;
        EXPECT_LT(Counter(sim::kX), 2000000) << c.why;
        gMainWin.QuitRequested = false;
        ExpectBoardStaysPut();
    }
    // The cases that ask for a stop or a quit leave the button held down.
    SetKeyState(kLeftMouseButton, 0);
}

TEST_F(JogMotion, OnlyTheLeftButtonJogs) {
    // The key state and the button argument agree on the right button, so the refusal does not
    // come from a button that is already up.
    SetKeyState(2, kKeyDown);
    ArrowMouseDown('X', '+', 2);
    ArrowMouseDown('A', '+', 2);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(JogMotion, TheAAxisFollowsItsOwnFreeFormBox) {
    // Free Form is selected for X, Y and Z but the A box is unchecked: a measured A move.
    W().txtAAxisMeasuredMove = "2";
    ArrowMouseDown('A', '+', 1);
    // 2 degrees * 10 = 20 steps. The exact comparison also shows that no V command precedes A's
    // move, unlike on the other axes.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"M0,0,0,20"}));
    // An A distance of 0 refuses the A jog.
    W().txtAAxisMeasuredMove = "0";
    ArrowMouseDown('A', '-', 1);
    EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(JogMotion, ZToToolChangeMovesOnlyWhenConfigured) {
    gParams.ToolChgClearance = 1.5f;
    ArrowMouseDown('X', '+', 0);
    // Tool change by Z is still off here, so the clearance alone moves nothing. Once it is on, 1.5
    // * 2000 gives the 3000 steps below.
    JogZToolChgPos_Click();
    EXPECT_TRUE(Sent().empty());
    gParams.ToolChgUseZ = -1;
    JogZToolChgPos_Click();
    EXPECT_EQ(Counter(sim::kZ), 3000);
    EXPECT_EQ(Counter(sim::kX), 0);
    EXPECT_EQ(gInterp.ProgramRunning, 0);
}

// A slow jog whose board stops listening two seconds in, as a stopped
// process does (its machine runs on). The window is never held: its polls
// wait a tenth of a second at most and let events in between. Once the board
// has been silent for as long as any move's watch allows, it gets what every
// move gets: the whole stop written at once, before the operator is told,
// and the read-out at the last position the board reported, with the status
// bar saying so. No question is asked, and a hold still running ends without
// a stop of its own. The board, reading late, stops with every output off.
TEST_F(JogMotion, AJogWhoseBoardFallsSilentIsGivenUpOnAsEveryMoveIs) {
    struct Case {
        const char* name;
        bool freeForm;
    };
    const Case cases[] = {{"a measured jog", false}, {"a free-form jog held on", true}};
    const std::string lostText =
        "No usable counter reply from the QB710 while watching the move.\r\rThe run is stopped.";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        board.Machine().SetCounter(sim::kX, 0);
        // The outputs are switched on first (0 is on, 1 is off), so that the stop's switching them
        // off can be seen at the end.
        for (int n = 1; n <= 8; ++n) SendAndGet("C" + std::to_string(n) + ",0");
        gLink.mxpos = 0;
        Measured(1, "0.1");
        W().optFreeForm = c.freeForm ? -1 : 0;
        W().optM2P_Feed = -1;
        W().optMaxSpeed = 0;
        // At 0.2 units a minute, 0.1 units (200 steps) take 30 seconds, so even the measured jog
        // is still moving when the board falls silent after two.
        W().txtM2P_feedrate = "0.2";
        SetStatusText(2, "STATUS: Jog Mode");
        dialogs.Clear();

        const double start = clock.Elapsed();
        double pausedAt = -1, lastPump = -1, longestGap = 0;
        size_t writtenAtPause = 0;
        clock.OnPump([&] {
            const double now = clock.Elapsed();
            if (pausedAt < 0 && now - start >= 2) {
                port.Pause();
                pausedAt = now;
                // Marks what was already on the line, so the stop is searched for only in what
                // follows the silence.
                writtenAtPause = port.Written().size();
            }
            if (pausedAt >= 0 && lastPump >= 0) longestGap = std::max(longestGap, now - lastPump);
            lastPump = now;
        });
        double toldAfter = -1;
        bool stopWrittenWhenTold = false;
        dialogs.onMessage = [&](const RecordedBox& box) {
            if (box.text != lostText) return;
            toldAfter = clock.Elapsed() - pausedAt;
            std::vector<std::string> stop = {"}", "Q"};
            for (int n = 1; n <= 8; ++n) stop.push_back("C" + std::to_string(n) + ",1");
            // Checked while the box opens: what is written by now was sent before the operator was
            // told.
            stopWrittenWhenTold = WroteInOrder(writtenAtPause, stop);
            lastPump = -1;  // the box holds the window, as boxes do
        };
        const size_t before = Sent().size();
        // Nothing lets go of the button before ArrowMouseDown returns, so the free-form hold is
        // still on when the jog is given up.
        SetKeyState(kLeftMouseButton, kKeyDown);
        ArrowMouseDown('X', '+', 1);
        SetKeyState(kLeftMouseButton, 0);
        clock.OnPump({});
        dialogs.onMessage = nullptr;

        ASSERT_GE(pausedAt, 0);
        EXPECT_LE(longestGap, 0.15) << "a poll held the window";
        ASSERT_EQ(dialogs.Messages().size(), 1u);
        EXPECT_EQ(dialogs.Messages()[0].title, "System Message");
        EXPECT_TRUE(stopWrittenWhenTold) << "the stop was not on the line when the operator was told";
        EXPECT_GE(toldAfter, kBoardLostSeconds);
        EXPECT_LT(toldAfter, kBoardLostSeconds + 0.5);
        EXPECT_TRUE(W().ArrowsEnabled);

        // The last position the board reported before its silence, in units; the read-out must
        // show this one and not a guess at where the axis is now.
        const float x = gLink.mxpos;
        EXPECT_GT(x, 0);
        EXPECT_LT(x, 0.1f);
        ShowReadout();
        EXPECT_EQ(gDisplay.lblCounterX, ReadoutText(x, "i"));
        EXPECT_EQ(StatusText(2), kLastReportedStatus);

        // The board takes the waiting commands only now. Sent() records them as they are taken, so
        // the count of Q has to come after this.
        port.Resume();
        for (int n = 1; n <= 8; ++n) EXPECT_EQ(board.Machine().Output(n), 1) << "output " << n;
        // The machine kept stepping after its last report, so its counter must be past the
        // position shown.
        EXPECT_GT(Counter(sim::kX), x * 2000) << "it did not run on while silent";
        ExpectBoardStaysPut();
        const std::vector<std::string> sent = MovesSince(before);
        EXPECT_EQ(std::count(sent.begin(), sent.end(), "Q"), 1) << "a stop of the hold's own";
    }
}

}  // namespace
}  // namespace qv::test
