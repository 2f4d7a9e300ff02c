// The single-axis searches and the counters they set, against the simulated
// board with a 0.25 probe.
#include "app/probe/edge_searches.h"

#include <gtest/gtest.h>

#include "app/interp/state.h"
#include "app/link/linear_move.h"
#include "app/link/state.h"
#include "app/probe/axis_counters.h"
#include "tests/probe/edges_fixture.h"

namespace qv::test {
namespace {

class EdgeSearches : public EdgesFixture {};

// A wall with its face at X 1 (material beyond it) or at X -1 (material
// below it); the probe stands at X 0.6 or -0.6, 0.275 from the face with its
// 0.125 radius, within the 0.5 travel (1000 steps).
TEST_F(EdgeSearches, AnXEdgeSetsTheCounterToTheProbeRadiusAsTheCounterModeSays) {
    const std::string question = "Edge was found on the X-Axis!\r\n\r\nWould you like to set the X-Axis Counter to ";
    const struct {
        const char* why;
        bool left;
        int16_t mode;
        int answer;
        bool counterSet;
        const char* asked;  // the value in the question, "" when none is asked
    } rows[] = {
        {"left: the edge is X 0 when the probe centre reads minus the radius", true, kCounterAsk, vbYes, true,
         "-0.125"},
        {"right: plus the radius", false, kCounterAsk, vbYes, true, "0.125"},
        {"No keeps the counter", true, kCounterAsk, vbNo, false, "-0.125"},
        {"mode 1 sets it without asking", true, kCounterSet, vbYes, true, ""},
        {"mode 2 only finds the edge", true, kCounterFindOnly, vbYes, false, ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.why);
        PlacePart(r.left ? ProbePart().Wall('X', 1, 1) : ProbePart().Wall('X', -1, -1));
        StandFromPowerUp(r.left ? 0.6f : -0.6f, 0, 0);
        gLink.XOffset = 3;
        w.c.optXPos.value = r.left;
        w.c.optXNeg.value = !r.left;
        dialogs.Clear();
        dialogs.Answer(r.answer);
        const int32_t steps = r.left ? 1000 : -1000;
        EXPECT_EQ(FindXEdge(w, steps, 5, r.mode), -1);
        EXPECT_TRUE(Touching()) << "the creep ends touching the edge";
        const float radius = r.left ? -0.125f : 0.125f;
        if (*r.asked) {
            ASSERT_EQ(dialogs.Messages().size(), 1u);
            EXPECT_EQ(dialogs.Messages()[0].text,
                      question + r.asked + " (one-half probe diameter) for Tool #1 ?");
            EXPECT_EQ(dialogs.Messages()[0].style, vbYesNo + vbInformation);
            EXPECT_EQ(dialogs.Messages()[0].title, "Quarvik Pro");
        } else {
            EXPECT_TRUE(dialogs.Messages().empty());
        }
        if (r.counterSet) {
            EXPECT_FLOAT_EQ(gLink.mxpos, radius);
            EXPECT_EQ(board.Machine().Counter(sim::kX), Steps(radius));
            EXPECT_EQ(gLink.XOffset, 0);
        } else {
            EXPECT_NEAR(gLink.mxpos, r.left ? 0.875f : -0.875f, 1.0 / kStepsPerUnit);
            EXPECT_EQ(gLink.XOffset, 3);
        }
        ExpectStaysPut();
    }
}

// The counter a found edge sets, after a move given up on (a rise of Z by an
// inch, the board silent a quarter of the way up; it finishes the rise while
// silent): a board back by then has the other axes loaded as it reports
// them; one still silent gets no load at all.
TEST_F(EdgeSearches, AnEdgeAfterAMoveGivenUpOnLoadsOnlyWhatTheBoardReports) {
    const std::string lost = "No usable counter reply from the QB710 while watching the move.\r\rThe run is stopped.";
    const struct {
        const char* why;
        bool back;
        std::vector<std::string> loads;
        int32_t x, z;  // the counters once the board listens
    } rows[] = {
        {"back: Z where the board stands", true, {"L-250,2000,0,0"}, -250, 2000},
        {"still silent: nothing loaded", false, {}, 1200, 2000},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.why);
        StandFromPowerUp(0.6f, 0, 0);
        gInterp.ProgramRunning = -1;
        dialogs.Clear();
        bool silent = false;
        clock.OnPump([&] {
            if (silent || Counter(sim::kZ) < 500) return;
            silent = true;
            port.Pause();
        });
        dialogs.onMessage = [&](const RecordedBox& box) {
            if (box.text != lost) return;
            clock.Advance(10);
            board.Advance(clock.MonotonicSeconds());
            if (r.back) port.Resume();
        };
        Target(0.6f, 0, 1);
        Feed(1);
        int16_t status = 0;
        ExecuteLinearMove(status);
        clock.OnPump(nullptr);
        dialogs.onMessage = nullptr;
        ASSERT_TRUE(silent);
        ASSERT_NE(gLink.PositionUnconfirmed, 0) << "the move was given up on";

        ClearSent();
        SetAxisCounter("X", -0.125f);
        port.Resume();
        clock.Advance(10);
        board.Advance(clock.MonotonicSeconds());
        EXPECT_EQ(SentBeginning('L'), r.loads);
        EXPECT_EQ(Counter(sim::kX), r.x);
        EXPECT_EQ(Counter(sim::kZ), r.z);
        ExpectStaysPut();
    }
}

TEST_F(EdgeSearches, NoEdgeWithinTheTravelIsReportedInEveryMode) {
    PlacePart(ProbePart().Wall('X', 2, 1).Wall('Y', 2, 1).Wall('Z', -2, -1));
    const struct {
        const char* text;
        const char* title;
        int16_t (*search)(FindEdgesWindow&, int32_t, float, int16_t);
    } searches[] = {
        {"No edge was found along the X-axis !", "X-Axis", FindXEdge},
        {"No edge was found along the Y-axis !", "Y-Axis", FindYEdge},
        {"The surface of the part was not found !", "Z-Axis", FindZSurface},
    };
    for (const auto& s : searches) {
        for (int16_t mode : {kCounterAsk, kCounterFindOnly}) {
            SCOPED_TRACE(s.text);
            StandFromPowerUp(0, 0, 0);
            dialogs.Clear();
            const int32_t steps = s.search == FindZSurface ? -1000 : 1000;
            EXPECT_EQ(s.search(w, steps, 5, mode), 0);
            ASSERT_EQ(dialogs.Messages().size(), 1u);
            EXPECT_EQ(dialogs.Messages()[0].text, s.text);
            EXPECT_EQ(dialogs.Messages()[0].title, s.title);
            EXPECT_EQ(dialogs.Messages()[0].style, vbInformation);
            EXPECT_FLOAT_EQ(gLink.mxpos, s.search == FindXEdge ? 0.5f : 0);
        }
    }
}

TEST_F(EdgeSearches, TheYEdgeAndTheTopSurface) {
    PlacePart(ProbePart().Wall('Y', 1, 1).Wall('Z', -0.25, -1));
    StandFromPowerUp(0, 0.6f, 0);
    w.c.OptYPos.value = true;
    dialogs.Answer(vbYes);
    EXPECT_EQ(FindYEdge(w, 1000, 5, kCounterAsk), -1);
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].text,
              "Edge was found on the Y-Axis!\r\n\r\nWould you like to set the Y-Axis Counter to -0.125 "
              "(one-half probe diameter) for Tool #1 ?");
    EXPECT_FLOAT_EQ(gLink.mypos, -0.125f);

    // Z: the counter becomes 0 on the surface; the offsets stay.
    StandFromPowerUp(0, 0, 0);
    gLink.XOffset = 1, gLink.ZOffset = 2;
    dialogs.Clear();
    dialogs.Answer(vbYes);
    EXPECT_EQ(FindZSurface(w, -1000, 2, kCounterAsk), -1);
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].text,
              "Edge was found on the Z-Axis!\r\n\r\nWould you like to set the Z-Axis Counter to 0 for Tool #1 ?");
    EXPECT_FLOAT_EQ(gLink.mzpos, 0);
    EXPECT_EQ(board.Machine().Position(sim::kZ), Steps(-0.25f)) << "Z is 0 where the probe touched";
    EXPECT_EQ(gLink.XOffset, 1);
    EXPECT_EQ(gLink.ZOffset, 2);

    // Any mode but 0 sets Z without asking, 2 included.
    StandFromPowerUp(0, 0, 0.1f);
    dialogs.Clear();
    EXPECT_EQ(FindZSurface(w, -1000, 2, kCounterFindOnly), -1);
    EXPECT_TRUE(dialogs.Messages().empty());
    EXPECT_FLOAT_EQ(gLink.mzpos, 0);
}

// The search speed reaches the board as the rate of a pure move along the
// axis: units per minute / 60 x 2000 steps per unit.
TEST_F(EdgeSearches, ASpeedOutsideZeroToThirtyMovesAtFive) {
    PlacePart(ProbePart().Wall('X', 1, 1));
    const struct {
        float speed;
        const char* rate;
    } rows[] = {{30, "V1000"}, {30.5f, "V167"}, {0, "V167"}, {-1, "V167"}, {5, "V167"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.speed);
        StandFromPowerUp(0.6f, 0, 0);
        ClearSent();
        FindXEdge(w, 1000, r.speed, kCounterFindOnly);
        ASSERT_FALSE(SentBeginning('V').empty());
        EXPECT_EQ(SentBeginning('V')[0], r.rate);
    }
}

// "L" lists the counters in motor order X, Z, Y, A.
TEST_F(EdgeSearches, TheLoadCommandListsXZYA) {
    StandFromPowerUp(0, 0, -0.25f);
    ClearSent();
    LoadAxisCounters("X", 1);
    EXPECT_EQ(SentBeginning('L'), (std::vector<std::string>{"L2000,-500,0,0"}));
    EXPECT_EQ(board.Machine().Counter(sim::kX), 2000);
    EXPECT_EQ(board.Machine().Counter(sim::kZ), -500);
}

TEST_F(EdgeSearches, SettingXOrYClearsAllFourOffsetsAndZLeavesThem) {
    const struct {
        const char* axis;
        bool offsetsCleared;
        float x, y, z;  // the machine position afterwards
    } rows[] = {
        {"X", true, 0.5f, 0.2f, 0.3f},
        {"y", true, 0.1f, 0.5f, 0.3f},
        {"Z", false, 0.1f, 0.2f, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.axis);
        StandFromPowerUp(0.1f, 0.2f, 0.3f);
        LinkState& l = gLink;
        l.XOffset = 1, l.YOffset = 2, l.ZOffset = 3, l.AOffset = 4;
        SetAxisCounter(r.axis, 0.5f);
        EXPECT_FLOAT_EQ(l.mxpos, r.x);
        EXPECT_FLOAT_EQ(l.mypos, r.y);
        EXPECT_FLOAT_EQ(l.mzpos, r.z);
        if (r.offsetsCleared) {
            EXPECT_EQ((std::vector<float>{l.XOffset, l.YOffset, l.ZOffset, l.AOffset}),
                      (std::vector<float>{0, 0, 0, 0}));
            EXPECT_EQ((std::vector<float>{l.XTarget, l.YTarget, l.ZTarget}), (std::vector<float>{r.x, r.y, r.z}));
            EXPECT_EQ((std::vector<float>{gInterp.XParam, gInterp.YParam, gInterp.ZParam}),
                      (std::vector<float>{r.x, r.y, r.z}));
        } else {
            EXPECT_EQ((std::vector<float>{l.XOffset, l.YOffset, l.ZOffset, l.AOffset}),
                      (std::vector<float>{1, 2, 3, 4}));
        }
        // The read-out shows the work position: machine plus offset.
        EXPECT_FLOAT_EQ(gDisplay.ZDisplayPos, r.z + l.ZOffset);
        EXPECT_FLOAT_EQ(gDisplay.ADisplayPos, l.mapos + l.AOffset);
    }
}

TEST_F(EdgeSearches, AnAxisOtherThanXYZSetsNothing) {
    StandFromPowerUp(0.1f, 0.2f, 0.3f);
    gLink.XOffset = 1;
    ClearSent();
    SetAxisCounter("A", 0);
    SetAxisCounter("", 0);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(gLink.XOffset, 1);
}

}  // namespace
}  // namespace qv::test
