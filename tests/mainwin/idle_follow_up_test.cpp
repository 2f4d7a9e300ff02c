// The idle follow-up reads the board's counters while nothing else talks to
// it and follows a machine moved from outside.
#include "app/display/readout.h"
#include "app/mainwin/idle_follow_up.h"

#include <functional>
#include <string>
#include <vector>

#include "app/display/status_bar.h"
#include "app/link/command_channel.h"
#include "app/link/counter_reads.h"
#include "app/link/packet_link.h"
#include "app/mainwin/state.h"
#include "app/manual/jog_motion.h"
#include "tests/mainwin/board_fixture.h"

namespace qv::test {
namespace {

class IdleFollowUp : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        GraphicMode();
        gParams.TrackExternalControls = -1;
    }
    void MoveBoardX(int32_t steps) { board.Machine().SetCounter(sim::kX, steps); }
    // Ticks of the timer, half a second apart, for about `seconds`.
    void TicksFor(double seconds) {
        for (const double end = clock.Elapsed() + seconds; clock.Elapsed() < end;) {
            Timer1_Timer();
            clock.Advance(0.5);
        }
    }
    // The board stops listening while the window is idle, until the status
    // bar says so.
    void FallSilent() {
        SetStatusText(2, "STATUS: Idle");
        port.Pause();
        TicksFor(4);
        ASSERT_EQ(StatusText(2), kBoardNotAnsweringStatus);
    }
    // The window follows the machine, at X 1.
    void ExpectFollowedToX1() {
        EXPECT_EQ(gDisplay.MachineMode, 1);
        ShowReadout();
        EXPECT_EQ(gDisplay.lblCounterX, "1.0000");
    }
    // Query frames the program wrote from byte `from` on.
    size_t QueriesWrittenSince(size_t from) const {
        const std::string bytes = port.Written().substr(from), frame = FramePacket("E", 1);
        size_t n = 0;
        for (size_t at = bytes.find(frame); at != std::string::npos; at = bytes.find(frame, at + 1)) ++n;
        return n;
    }

public:
    void OpenWindows(std::vector<std::string> names) { screen.shell.loadedForms = std::move(names); }
};

TEST_F(IdleFollowUp, SendsNothingWhileAnythingElseOwnsTheController) {
    struct Case {
        const char* name;
        std::function<void(IdleFollowUp&)> arrange;
    };
    const Case cases[] = {
        {"tracking off", [](IdleFollowUp&) { gParams.TrackExternalControls = 0; }},
        {"a run", [](IdleFollowUp&) { gInterp.ProgramRunning = -1; }},
        {"the window loading", [](IdleFollowUp&) { gMainWin.MainFormLoading = -1; }},
        {"a jog", [](IdleFollowUp&) { gMotion.SpecialOp = 1; }},
        {"a reply outstanding", [](IdleFollowUp&) { gLink.ResponseOutstanding = -1; }},
        {"the parameter window open", [](IdleFollowUp& t) { t.OpenWindows({"frmMain", "machParam"}); }},
        {"the link closed", [](IdleFollowUp&) { gLink.QB710InUse = 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gParams.TrackExternalControls = -1;
        gInterp.ProgramRunning = 0;
        gMainWin.MainFormLoading = 0;
        gMotion.SpecialOp = 0;
        gLink.ResponseOutstanding = 0;
        gLink.QB710InUse = 1;
        screen.shell.loadedForms.clear();
        c.arrange(*this);
        MoveBoardX(2000);
        wire.clear();
        Timer1_Timer();
        EXPECT_FALSE(Sent("E"));
        EXPECT_EQ(gDisplay.MachineMode, 0);
    }
}

TEST_F(IdleFollowUp, AnUnmovedMachineIsReadOnce) {
    Timer1_Timer();
    EXPECT_EQ(Count("E"), 1u);
    EXPECT_EQ(gDisplay.MachineMode, 0);
}

TEST_F(IdleFollowUp, AMachineMovedFromOutsideSwitchesGraphicToMachineOnce) {
    MoveBoardX(2000);
    Timer1_Timer();
    // Read, changed; read again, the same: the tick ends.
    EXPECT_EQ(Count("E"), 2u);
    EXPECT_EQ(gDisplay.MachineMode, 1);
    EXPECT_EQ(gDisplay.GraphicsMode, 0);
    EXPECT_EQ(gInterp.XParam, 1.0f);
    ShowReadout();  // as the window shows it
    EXPECT_EQ(gDisplay.lblCounterX, "1.0000");
    EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(IdleFollowUp, InBothModesOnlyTheReadOutFollows) {
    gDisplay.MachineMode = gDisplay.GraphicsMode = 1;
    MoveBoardX(-4000);
    Timer1_Timer();
    EXPECT_EQ(gDisplay.GraphicsMode, 1);
    ShowReadout();  // as the window shows it
    EXPECT_EQ(gDisplay.lblCounterX, "-2.0000");
    EXPECT_EQ(Count("E"), 2u);
}

TEST_F(IdleFollowUp, AMachineThatKeepsMovingIsFollowedOnAtTheNextTick) {
    int32_t x = 100;
    MoveBoardX(x);
    clock.OnPump([&] { MoveBoardX(x += 100); });
    Timer1_Timer();
    EXPECT_EQ(Count("E"), static_cast<size_t>(kIdleReadsPerTick));
    wire.clear();
    Timer1_Timer();
    EXPECT_GT(Count("E"), 0u);
}

TEST_F(IdleFollowUp, ATickInsideATickReturnsAtOnce) {
    int inner = 0;
    clock.OnPump([&] {
        const size_t before = Count("E");
        Timer1_Timer();
        if (Count("E") == before) ++inner;
    });
    MoveBoardX(2000);
    Timer1_Timer();
    EXPECT_GT(inner, 0);
    EXPECT_EQ(Count("E"), 2u);
}

// A board that does not answer never holds the window: each tick waits for
// it a tenth of a second at most and asks nothing, and the board is sent no
// further query while the one it has goes unanswered (it would answer them
// all at once when it listens again). After a few seconds the status bar says
// that it does not answer; once it answers again the follow-up goes on as
// before and the status bar says so no more.
TEST_F(IdleFollowUp, ASilentBoardNeverHoldsTheWindowAndIsShownAsNotAnswering) {
    SetStatusText(2, "STATUS: Idle");
    port.Pause();
    const size_t before = port.Written().size();
    for (int tick = 0; tick < 10; ++tick) {
        const double start = clock.Elapsed();
        Timer1_Timer();
        EXPECT_LE(clock.Elapsed() - start, 0.15) << "tick " << tick;
        if (tick == 0) { EXPECT_EQ(StatusText(2), "STATUS: Idle"); }
        clock.Advance(0.5);
    }
    EXPECT_EQ(StatusText(2), kBoardNotAnsweringStatus);
    EXPECT_EQ(port.Written().substr(before), FramePacket("E", 1));
    EXPECT_TRUE(dialogs.Messages().empty());
    EXPECT_EQ(gLink.ResponseOutstanding, 0);

    MoveBoardX(2000);
    port.Resume();
    Timer1_Timer();
    EXPECT_EQ(StatusText(2), "STATUS: Idle");
    EXPECT_EQ(gDisplay.MachineMode, 1);
    ShowReadout();
    EXPECT_EQ(gDisplay.lblCounterX, "1.0000");
    EXPECT_TRUE(dialogs.Messages().empty());
}

// The board falls silent while the window is idle and comes back while
// another window owns it, which exchanges with it (the query the follow-up
// sent before is answered among its exchanges). Once that window has closed,
// the follow-up asks at every tick as before, follows the machine that was
// moved meanwhile, and the status bar says Idle again.
TEST_F(IdleFollowUp, ABoardBackFromASilenceIsAskedAgainAtEveryTick) {
    struct Case {
        const char* name;
        void (*exchange)();
    };
    const Case cases[] = {
        {"the jog window's polls", [] { QB710Jog_Count(true, false); }},
        {"a counter read of another window", [] { ReadCounters(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GraphicMode();
        MoveBoardX(0);
        for (int32_t& field : gMainWin.LastCounterFields) field = 0;
        FallSilent();

        gMotion.SpecialOp = 1;
        port.Resume();
        MoveBoardX(2000);
        gDisplay.MachineMode = 1;
        c.exchange();
        GraphicMode();
        gMotion.SpecialOp = 0;

        wire.clear();
        TicksFor(5);
        EXPECT_GE(Count("E"), 10u) << "a tick sent no query";
        EXPECT_EQ(StatusText(2), "STATUS: Idle");
        ExpectFollowedToX1();
    }
    EXPECT_TRUE(dialogs.Messages().empty());
}

// A board that answers anything (a command another window sent) is not
// silent: the status bar says Idle at the next tick, though the follow-up's
// own read goes unanswered when the board falls silent again at once, and it
// says that the board does not answer only when that silence has lasted.
TEST_F(IdleFollowUp, AnAnswerToAnythingEndsTheSilenceShown) {
    FallSilent();

    port.Resume();
    SendAndGet("C1,0");
    port.Pause();
    Timer1_Timer();
    EXPECT_EQ(StatusText(2), "STATUS: Idle");
    clock.Advance(0.5);
    TicksFor(2);
    EXPECT_EQ(StatusText(2), "STATUS: Idle");
    TicksFor(1.5);
    EXPECT_EQ(StatusText(2), kBoardNotAnsweringStatus);
}

// A board that never got the query (the line was lost and came back) is asked
// again, though not at every tick: a silent board gets one query every
// kBriefReaskSeconds.
TEST_F(IdleFollowUp, ABoardThatNeverGotTheQueryIsAskedAgain) {
    const size_t before = port.Written().size();
    FallSilent();
    port.ResumeWithoutUnheard();
    MoveBoardX(2000);
    TicksFor(kBriefReaskSeconds - 4 - 0.5);
    EXPECT_EQ(QueriesWrittenSince(before), 1u);
    EXPECT_EQ(StatusText(2), kBoardNotAnsweringStatus);

    TicksFor(1.5);
    EXPECT_EQ(StatusText(2), "STATUS: Idle");
    ExpectFollowedToX1();
}

}  // namespace
}  // namespace qv::test
