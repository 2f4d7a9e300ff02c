// Move To Point on the in-process board.
#include "app/manual/move_to_point.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "app/link/move_watch.h"
#include "app/machine/state.h"
#include "app/manual/held_input.h"
#include "app/manual/jog_motion.h"
#include "tests/manual/jog_fixture.h"

namespace qv::test {
namespace {

class MoveToPoint : public JogFixture {
protected:
    void SetUp() override {
        JogFixture::SetUp();
        gManual.MoveToPointMode = 0;
        LoadMove2Point();
        Move2PointActivate();
    }
    Move2PointWindow& W() { return gManual.move2Point; }
};

TEST_F(MoveToPoint, AcceptReachesTheTypedPoint) {
    struct Case {
        bool absolute;
        const char* x;
        const char* y;
        const char* feed;      // nullptr: Rapid
        float xOffset, yOffset;  // the G92 offset: the read-out shows the machine position plus these
        int32_t xCounter, yCounter;
        const char* velocity;  // the feed move's rate ("": not checked)
        const char* why;
    };
    // The machine starts at X 1, Y 0.5.
    const Case cases[] = {
        {false, "0.5", "-0.25", nullptr, 0, 0, 3000, 500, "", "relative: distances from the position"},
        {true, "0.5", "-0.25", nullptr, 0, 0, 1000, -500, "", "absolute: the point itself"},
        {true, " 2abc", "", nullptr, 0, 0, 4000, 0, "", "lenient reading: leading number, empty is 0"},
        // After G92 X0 Y0 at X 1, Y 0.5 the read-out shows 0, 0.
        {false, "0.1", "0", nullptr, -1, -0.5f, 2200, 1000, "", "relative: by the typed distance, not by the offset too"},
        {true, "0.5", "-0.25", nullptr, -1, -0.5f, 3000, 500, "", "absolute: the point in the read-out's coordinates"},
        {true, "0", "0", nullptr, -1, -0.5f, 2000, 1000, "", "absolute: the read-out's 0, 0 is where the tool stands"},
        // 0.25 along X and Y from the tool at 30 a minute: 0.5/sqrt(2) a
        // second on each axis, not a rate for the 0.75 of X the machine
        // position would give.
        {true, "0.25", "0.25", "30", -1, -0.5f, 2500, 1500, "V707", "absolute at a feed: the rate of the move made"},
    };
    for (const Case& c : cases) {
        PlaceAt(2000, 1000, 0);
        gLink.XOffset = c.xOffset;
        gLink.YOffset = c.yOffset;
        if (c.absolute) Move2PointAbsolute_Click();
        else Move2PointRelative_Click();
        if (c.feed != nullptr) {
            Move2PointFeedBox_Click();
            W().txtM2P_feedrate = c.feed;
        } else {
            W().optM2P_Feed = 0;
            W().optMaxSpeed = -1;
        }
        W().txtXdist = c.x;
        W().txtYdist = c.y;
        const size_t before = Sent().size();
        Move2PointAccept();
        EXPECT_EQ(Counter(sim::kX), c.xCounter) << c.why;
        EXPECT_EQ(Counter(sim::kY), c.yCounter) << c.why;
        if (*c.velocity != 0) {
            ASSERT_LT(before, Sent().size()) << c.why;
            EXPECT_EQ(Sent()[before], c.velocity) << c.why;
        }
        EXPECT_EQ(gInterp.ProgramRunning, 0) << c.why;
        EXPECT_EQ(gMotion.SpecialMoveMode, 0) << c.why;
        ExpectBoardStaysPut();
    }
    EXPECT_EQ(gManual.MoveToPointMode, 1);
}

// A jog whose board fell silent for good is given up on; the board then
// listens again, and a Move To Point reaches its point. Its final count
// starts as a jog's does, with nothing of that jog's loss: when the board
// falls silent again as the count begins, the count waits for it as long as
// any move's watch would, then gives it up with the watch's whole stop and
// box, instead of ending at its first unanswered poll.
TEST_F(MoveToPoint, TheFinalCountCarriesNothingOfAJogGivenUpOn) {
    const std::string lost = "No usable counter reply from the QB710 while watching the move.\r\rThe run is stopped.";
    Qb710JogWindow& jog = gManual.qb710Jog;
    Measured(1, "0.1");
    jog.optM2P_Feed = -1;
    jog.optMaxSpeed = 0;
    jog.txtM2P_feedrate = "0.2";
    const double start = clock.Elapsed();
    clock.OnPump([&] {
        if (clock.Elapsed() - start >= 2) {
            port.Pause();
            clock.OnPump({});
        }
    });
    SetKeyState(kLeftMouseButton, kKeyDown);
    ArrowMouseDown('X', '+', 1);
    SetKeyState(kLeftMouseButton, 0);
    clock.OnPump({});
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    ASSERT_EQ(dialogs.Messages()[0].text, lost) << "the jog was given up on";
    port.Resume();

    // The count's first poll is answered, then the board is silent.
    for (int32_t& field : jog.LastCounterFields) field = INT32_MIN;
    double silentAt = -1;
    clock.OnPump([&] {
        if (silentAt >= 0 || jog.LastCounterFields[0] == INT32_MIN) return;
        port.Pause();
        silentAt = clock.Elapsed();
    });
    W().txtXdist = "0.5";
    Move2PointAccept();
    clock.OnPump({});

    ASSERT_GE(silentAt, 0) << "the count polled";
    EXPECT_GE(clock.Elapsed() - silentAt, kBoardLostSeconds) << "the count gave up at once";
    ASSERT_EQ(dialogs.Messages().size(), 2u);
    EXPECT_EQ(dialogs.Messages()[1].text, lost);
    EXPECT_EQ(gInterp.ProgramRunning, 0);
}

TEST_F(MoveToPoint, AFeedMoveSetsTheFeedAndExitPutsTheEntryValuesBack) {
    gInterp.FeedRate = 0.123456f;
    gParams.maxspeed = 40000;  // beyond 16 bits: survives unchanged
    Move2PointActivate();
    Move2PointFeedBox_Click();
    EXPECT_TRUE(W().optM2P_Feed);
    EXPECT_FALSE(W().optMaxSpeed);
    W().txtM2P_feedrate = "30";
    W().txtXdist = "0.5";
    Move2PointAccept();
    EXPECT_FLOAT_EQ(gInterp.FeedRate, 0.5f);
    EXPECT_EQ(Sent()[0], "V1000") << "0.5 units a second at 2000 steps a unit";
    EXPECT_EQ(Counter(sim::kX), 1000);
    Move2PointExit_Click();
    EXPECT_EQ(gInterp.FeedRate, 0.123456f);
    EXPECT_EQ(gParams.maxspeed, 40000);
    EXPECT_FALSE(W().Loaded);

    // The close box keeps the feed of the last Accept.
    LoadMove2Point();
    Move2PointActivate();
    Move2PointFeedBox_Click();
    W().txtM2P_feedrate = "30";
    Move2PointAccept();
    Move2PointCloseBox();
    EXPECT_FLOAT_EQ(gInterp.FeedRate, 0.5f);
}

// The window sends the speed of the move; the move goes at that speed: the
// rapid rate after start-up (where no move has set a rate yet) and after a
// feed move, the typed feed after a rapid move.
TEST_F(MoveToPoint, TheMoveGoesAtTheSpeedTheWindowSent) {
    struct Step {
        const char* feed;  // nullptr: Rapid
        const char* x;
        int32_t xCounter;
        const char* velocities;
        const char* why;
    };
    const Step steps[] = {
        {nullptr, "0.5", 1000, "V20000 V20000", "Rapid, the first move after start-up"},
        {"10", "0.25", 1500, "V333 V333", "Feed at 10 units a minute"},
        {nullptr, "0.5", 2500, "V20000 V20000", "Rapid after the feed move"},
        {"30", "-0.5", 1500, "V1000 V1000", "Feed after the rapid move"},
    };
    Move2PointRelative_Click();
    for (const Step& s : steps) {
        const size_t before = Sent().size();
        if (s.feed) {
            Move2PointFeedBox_Click();
            W().txtM2P_feedrate = s.feed;
        } else {
            W().optM2P_Feed = 0;
            W().optMaxSpeed = -1;
        }
        W().txtXdist = s.x;
        Move2PointAccept();
        std::string velocities;
        for (const std::string& c : MovesSince(before))
            if (c[0] == 'V') velocities += (velocities.empty() ? "" : " ") + c;
        EXPECT_EQ(velocities, s.velocities) << s.why;
        EXPECT_EQ(Counter(sim::kX), s.xCounter) << s.why;
        EXPECT_TRUE(dialogs.Messages().empty()) << s.why << ": " << dialogs.Messages()[0].text;
        ExpectBoardStaysPut();
    }
}

TEST_F(MoveToPoint, AcceptDuringAMoveOnlyResetsTheMotionCode) {
    gInterp.ProgramRunning = -1;
    gInterp.GCode = 1;
    W().txtXdist = "1";
    Move2PointAccept();
    EXPECT_EQ(gInterp.GCode, 0);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(MoveToPoint, ResetAndTheModesFillTheFields) {
    PlaceAt(3000, -1000, 500);
    W().txtXdist = "7";
    Move2PointReset();
    EXPECT_EQ(W().txtXdist, "0") << "relative";
    Move2PointAbsolute_Click();
    EXPECT_EQ(W().txtXdist, "1.5");
    EXPECT_EQ(W().txtYdist, "-0.5");
    EXPECT_EQ(W().txtZdist, "0.25");
    // With a G92 offset the fields show what the read-out shows.
    gLink.XOffset = -1.5f;
    gLink.YOffset = 0.25f;
    gLink.ZOffset = -0.25f;
    Move2PointReset();
    EXPECT_EQ(W().txtXdist, "0");
    EXPECT_EQ(W().txtYdist, "-0.25");
    EXPECT_EQ(W().txtZdist, "0");
    gLink.XOffset = gLink.YOffset = gLink.ZOffset = 0;
    Move2PointAbsolute_Click();
    W().txtXdist = "7";
    // Activation with Absolute already selected keeps the typed fields.
    Move2PointActivate();
    EXPECT_EQ(W().txtXdist, "7");
    // The next opening starts in the last mode.
    LoadMove2Point();
    Move2PointActivate();
    EXPECT_TRUE(W().optAbsolute);
    EXPECT_EQ(W().txtXdist, "1.5");
}

TEST_F(MoveToPoint, ATorchMachineNamesTheTorch) {
    gParams.MachineType = "torch";
    gMachine.CoolantState = 1;
    Move2PointActivate();
    EXPECT_EQ(W().cmdCoolantCaption, "&Torch Off");
    EXPECT_EQ(W().cmdSpindleCaption, "&Spindle On");
}

TEST_F(MoveToPoint, AKeyDuringTheMoveOpensThePauseDialogOnce) {
    // A second key while the dialog is up is swallowed and opens nothing.
    screen.keyPause.onAct = [&](auto, auto&) { EXPECT_TRUE(Move2PointKeyPress()); };
    screen.keyPause.Script({RecordingKeyPauseView::Act::Continue, RecordingKeyPauseView::Act::Continue});
    EXPECT_FALSE(Move2PointKeyPress()) << "no move: the key goes to the control";
    gInterp.ProgramRunning = -1;
    EXPECT_TRUE(Move2PointKeyPress());
    EXPECT_TRUE(Move2PointKeyDown(VK_SPACE));
    EXPECT_FALSE(Move2PointKeyDown('A'));
    EXPECT_EQ(screen.keyPause.shown.size(), 2u);
}

}  // namespace
}  // namespace qv::test
