// Watching a probe move: contact, the end of a move without contact, limits,
// the time limit, the back-off and the creep, and the quick-touch edge.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/link/step_rates.h"
#include "tests/probe/probe_fixture.h"

namespace qv::test {
namespace {

class EdgeWatch : public ProbeFixture {
protected:
    // The velocity and the move as a caller starts them, then the watch.
    int16_t Probe(int32_t xSteps, int32_t ySteps, int32_t zSteps, int16_t backOff,
                  int16_t quickTouch = kQuickTouchNotGiven, float contactSpeed = 5) {
        SetVectorVelocity(contactSpeed / 60, xSteps / kStepsPerUnit, ySteps / kStepsPerUnit, zSteps / kStepsPerUnit,
                          0);
        StartProbeMove(1, limit, xSteps, ySteps, zSteps, 0);
        ClearSent();
        return WaitForEdge(1, limit, contactSpeed, xSteps, ySteps, zSteps, backOff, edgeX, edgeY, quickTouch);
    }
    // Counts the one-step moves of a creep (board: upper-cased).
    size_t OneStepMoves() const {
        size_t n = 0;
        for (const auto& c : Sent()) {
            std::string u = c;
            std::transform(u.begin(), u.end(), u.begin(), ::toupper);
            n += u == "M1,0,0,0" || u == "M-1,0,0,0" || u == "M0,0,1,0" || u == "M0,0,-1,0" || u == "M0,1,0,0" ||
                 u == "M0,-1,0,0";
        }
        return n;
    }

    int16_t limit = 0;
    float edgeX = -7, edgeY = -7;
};

TEST_F(EdgeWatch, ContactStopsTheApproachAndTheMachineStaysThere) {
    PlacePart(Part().Wall('X', 1, 1));
    StandAt(0, 0, 0);
    EXPECT_EQ(Probe(4000, 0, 0, 0), -1);
    EXPECT_EQ(gProbe.ProbeMoveStopped, 0) << "a stop on contact is the watch's own";
    EXPECT_EQ(limit, 0);
    EXPECT_EQ(MotionSent(), (std::vector<std::string>{"Q"}));
    // The board stops a few steps past the wall, as the stylus gives.
    EXPECT_NEAR(edgeX, 1, 0.01) << "without a back-off the edge is where the probe stopped";
    EXPECT_FLOAT_EQ(edgeX, At(sim::kX));
    ExpectStaysPut();
}

TEST_F(EdgeWatch, OneTouchingReadIsNotAContact) {
    // A single touching read followed by an open one goes on; the move then
    // ends at its target without contact.
    PlacePart(Part().Wall('X', 10, 1));
    StandAt(0, 0, 0);
    board.Faults().Aim('S', "S0", 3);
    EXPECT_EQ(Probe(400, 0, 0, -1), 0);
    EXPECT_EQ(At(sim::kX), 0.2f) << "the move ran to its end";
    EXPECT_EQ(MotionSent(), (std::vector<std::string>{"Q", "V42"}))
        << "a halt to make sure; the back-off's velocity, but no back-off";
    EXPECT_EQ(gProbe.ProbeMoveStopped, 0);
}

TEST_F(EdgeWatch, UnchangedPollsAfterMovingEndTheApproachWithAHalt) {
    // The card finishes a move before it answers: the first poll sees the
    // end, at least six more see it unchanged, then the settle reads once
    // more. The halt only makes sure; the move still ended by itself.
    UseCard();
    PlacePart(Part().Wall('X', 10, 1));
    StandAt(0, 0, 0);
    EXPECT_EQ(Probe(400, 0, 0, 0), 0);
    EXPECT_GE(CountSent("e"), 1u + 6u + 1u);
    EXPECT_EQ(MotionSent(), (std::vector<std::string>{"q"}));
    EXPECT_EQ(gProbe.ProbeMoveStopped, 0);
    EXPECT_FLOAT_EQ(edgeX, 0.2f);
}

// A slow move on a fast link: many polls pass between two steps. Six
// unchanged polls are not the end while the position has stood for less
// than a few steps' time; the wall is reached and found.
TEST_F(EdgeWatch, PollsBetweenTheStepsOfASlowMoveDoNotEndIt) {
    PlacePart(Part().Wall('X', 1.01, 1));
    StandAt(1, 0.5f, 0);  // away from the origin: a start there is no movement
    clock.SetTickPerRead(0.0001);
    EXPECT_EQ(Probe(400, 0, 0, 0, 0, 1), -1) << "1 a minute: a step every 30 ms";
    EXPECT_EQ(gProbe.ProbeMoveStopped, 0);
    EXPECT_NEAR(edgeX, 1.01, 1.5 / kStepsPerUnit);
    ExpectStaysPut();
}

TEST_F(EdgeWatch, ALimitInputStopsTheApproach) {
    PlacePart(Part().Wall('X', 10, 1));
    StandAt(0, 0, 0);
    board.Machine().SetLimitSwitch(3, true);
    EXPECT_EQ(Probe(40000, 0, 0, -1), 0);
    EXPECT_EQ(limit, -1);
    EXPECT_EQ(gProbe.ProbeMoveStopped, -1);
    EXPECT_EQ(MotionSent(), (std::vector<std::string>{"Q"})) << "stopped, and no back-off after a limit";
    ExpectStaysPut();
}

TEST_F(EdgeWatch, TheTimeLimitIsTheMovesSizeAtTheLastRateAndAtLeastAMinute) {
    struct Case {
        int32_t x, y, z;
        int32_t rate;
        double limit;
        double startAt;  // seconds since midnight
        const char* why;
    } cases[] = {
        {1000, 0, 0, 100, 60, 36000, "11 s computed: a minute"},
        {10000, 0, 0, 100, 110, 36000, "10 % over the move's time"},
        {500, -500, 0, 100, 60, 36000, "opposite counts add up"},
        {5000, -5000, 0, 100, 110, 36000, "the signed sum would be 0"},
        {0, 0, -10000, 100, 110, 36000, "a Z move"},
        {10000, 0, 0, 0, 60, 36000, "no rate: a minute, not a division by 0"},
        {10000, 0, 0, -5, 60, 36000, "a negative rate"},
        {10000, 0, 0, 100, 110, 86400 - 30, "across midnight"},
    };
    // Nothing moves and the probe stays open: only the time limit ends it.
    PlacePart(Part().Wall('X', 10, 1));
    clock.SetTickPerRead(0.01);
    for (const Case& c : cases) {
        clock.Advance(c.startAt - clock.SecondsSinceMidnight() + (c.startAt < clock.SecondsSinceMidnight() ? 86400 : 0));
        gMotion.Axis4SpindleRate = c.rate;
        gProbe.ProbeMoveStopped = 0;
        ClearSent();
        const double start = clock.MonotonicSeconds();
        EXPECT_EQ(WaitForEdge(1, limit, 5, c.x, c.y, c.z, -1, edgeX, edgeY), 0) << c.why;
        const double took = clock.MonotonicSeconds() - start;
        EXPECT_GT(took, c.limit) << c.why;
        EXPECT_LT(took, c.limit + 1) << c.why;
        EXPECT_EQ(gProbe.ProbeMoveStopped, -1) << c.why;
        EXPECT_EQ(MotionSent(), (std::vector<std::string>{"Q"})) << c.why << ": stopped, no back-off";
    }
}

TEST_F(EdgeWatch, BackOffReversesAtAQuarterOfTheSpeedAndCreepsBackOnToTheEdge) {
    PlacePart(Part().Wall('Y', 1, 1));
    for (bool onCard : {false, true}) {
        if (onCard) UseCard();
        StandAt(0, 0, 0);
        EXPECT_EQ(Probe(0, 4000, 0, -1, 0, 8), -1) << onCard;
        const std::vector<std::string> motion = MotionSent();
        ASSERT_GE(motion.size(), 4u) << onCard;
        if (!onCard) {
            // 8 units a minute / 4 = 2 a minute, 66.7 steps a second.
            EXPECT_EQ(std::vector<std::string>(motion.begin(), motion.begin() + 4),
                      (std::vector<std::string>{"Q", "V67", "M0,0,-4000,0", "Q"}));
        } else {
            EXPECT_EQ(std::vector<std::string>(motion.begin(), motion.begin() + 4),
                      (std::vector<std::string>{"q", motion[1], "m0,0,-4000,0", "q"}));
            EXPECT_EQ(motion[1][0], 'v');
        }
        EXPECT_GE(OneStepMoves(), 1u) << onCard;
        EXPECT_EQ(OneStepMoves(), motion.size() - 4) << onCard << ": nothing after the creep";
        EXPECT_EQ(SentBeginning(onCard ? 'm' : 'M').back(), onCard ? "m0,0,1,0" : "M0,0,1,0") << "towards +Y";
        EXPECT_TRUE(Touching()) << onCard;
        EXPECT_NEAR(edgeY, 1, 1.5 / kStepsPerUnit) << onCard;
        EXPECT_FLOAT_EQ(edgeX, 0) << onCard;
        EXPECT_EQ(gProbe.ProbeMoveStopped, 0) << onCard;
        ExpectStaysPut();
    }
}

TEST_F(EdgeWatch, TheCreepTakesAtMostTheApproachsStepsAndAMinute) {
    // The part goes away once the probe has backed off: the creep never
    // touches again.
    UseCard();
    StandAt(0, 0, 0);
    gProbe.ProbeDelayTime = 0.01f;
    bool backedOff = false;
    clock.OnPump([&] {
        if (!backedOff && card.Commands().size() > 1 && card.Commands().back() == "q" && !Touching() &&
            SentBeginning('m').size() == 1) {
            backedOff = true;
            RemovePart();
            card.SetInput(1, true);  // the card's probe bit reads 0: open
        }
    });
    PlacePart(Part().Wall('X', 0.01, 1));
    EXPECT_EQ(Probe(40, 0, 0, -1), -1);
    EXPECT_TRUE(backedOff);
    EXPECT_EQ(OneStepMoves(), 40u) << "as many single steps as the approach had on X";

    // Each reading of the clock now takes a second, about one a step: the
    // creep gives up after a minute.
    StandAt(0, 0, 0);
    card.SetInput(1, false);
    backedOff = false;
    PlacePart(Part().Wall('X', 0.01, 1));
    clock.OnPump([&] {
        if (!backedOff && card.Commands().back() == "q" && !Touching() && SentBeginning('m').size() == 1) {
            backedOff = true;
            RemovePart();
            card.SetInput(1, true);
            clock.SetTickPerRead(1);
        }
    });
    EXPECT_EQ(Probe(4000, 0, 0, -1), -1);
    EXPECT_TRUE(backedOff);
    EXPECT_GE(OneStepMoves(), 55u);
    EXPECT_LE(OneStepMoves(), 62u);
}

TEST_F(EdgeWatch, QuickTouchWeighsContactAndRelease) {
    // On the card both positions are exact: contact on the wall's first step
    // (X 1), release one step before it.
    UseCard();
    PlacePart(Part().Wall('X', 1, 1));
    const float contact = 1, release = 1999 / kStepsPerUnit;
    struct Case {
        int16_t average;
        float weight;
        const char* why;
    } cases[] = {
        {0, 50, "outside 1..100: half and half"},
        {150, 50, "outside 1..100: half and half"},
        {100, 100, "the contact alone"},
        {1, 1, "almost the release alone"},
        {25, 25, "a quarter contact"},
    };
    for (const Case& c : cases) {
        gParams.ProbeBackoutSampleAverage = c.average;
        StandAt(0, 0, 0);
        EXPECT_EQ(Probe(4000, 0, 0, -1, -1), -1) << c.why;
        EXPECT_FLOAT_EQ(edgeX, contact * c.weight / 100 + release * (100 - c.weight) / 100) << c.why;
        EXPECT_EQ(OneStepMoves(), 0u) << c.why << ": no creep with quick touch";
    }

    // Not given: the setup's choice applies.
    gParams.ProbeBackoutSampleAverage = 100;
    gParams.ProbeQuickTouch = -1;
    StandAt(0, 0, 0);
    EXPECT_EQ(Probe(4000, 0, 0, -1), -1);
    EXPECT_FLOAT_EQ(edgeX, contact);
    gParams.ProbeQuickTouch = 0;
    StandAt(0, 0, 0);
    EXPECT_EQ(Probe(4000, 0, 0, -1), -1);
    EXPECT_EQ(OneStepMoves(), 1u);

    // Without a back-off there is no release: the probe's position serves.
    gParams.ProbeBackoutSampleAverage = 50;
    StandAt(0, 0, 0);
    EXPECT_EQ(Probe(4000, 0, 0, 0, -1), -1);
    EXPECT_FLOAT_EQ(edgeX, contact);
}

TEST_F(EdgeWatch, ARunTimeErrorIsReportedAndTheContactSoFarReturned) {
    UseCard();
    PlacePart(Part().Wall('X', 1, 1));
    StandAt(0, 0, 0);
    SetVectorVelocity(5.0f / 60, 2, 0, 0, 0);
    StartProbeMove(1, limit, 4000, 0, 0, 0);
    // Y has lost its scale: the back-off's velocity cannot be worked out.
    gParams.YScrewPitch = 0;
    EXPECT_EQ(WaitForEdge(1, limit, 5, 4000, 0, 0, -1, edgeX, edgeY), -1);
    ASSERT_EQ(dialogs.Messages().size(), 2u) << "the error, then the question whether to go on";
    EXPECT_NE(dialogs.Messages()[0].text.find("WaitForEdge (vXSteps = 4000, vYSteps = 0, vZSteps = 0)"),
              std::string::npos)
        << dialogs.Messages()[0].text;
    EXPECT_FLOAT_EQ(edgeX, -7) << "the edge is left as it was";
    EXPECT_FLOAT_EQ(edgeY, -7);
}

}  // namespace
}  // namespace qv::test
