// Searching along an angle: the whole approach, back-off and creep against
// the simulated part, on the board and on the card.
#include <gtest/gtest.h>

#include "tests/probe/probe_fixture.h"

namespace qv::test {
namespace {

class FindEdge : public ProbeFixture {};

TEST_F(FindEdge, FindsAWallOnTheBoardAndOnTheCard) {
    PlacePart(Part().Wall('X', 1, 1));
    for (bool onCard : {false, true}) {
        if (onCard) UseCard();
        StandAt(0, 0, 0);
        float x = -7, y = -7;
        EXPECT_EQ(FindEdgeAtAngle(1, 2, 0, 5, x, y, 0, -1, 0), -1) << onCard;
        EXPECT_NEAR(x, 1, 1.0 / kStepsPerUnit) << onCard;
        EXPECT_FLOAT_EQ(y, 0) << onCard;
        EXPECT_TRUE(Touching()) << "the creep ends on the edge";
        EXPECT_TRUE(Texts().empty());

        ExpectStaysPut();
    }
}

TEST_F(FindEdge, ContactSpeedsOutsideUpToThirtyMoveAtFive) {
    PlacePart(Part().Wall('X', 100, 1));
    struct Case {
        float speed;
        const char* velocity;
        const char* why;
    } cases[] = {
        {0, "V167", "no speed: 5 a minute (166.7 steps a second)"},
        {-3, "V167", "a negative speed"},
        {45, "V167", "above 30"},
        {30, "V1000", "30 a minute is taken"},
        {12, "V400", "as is any speed up to 30"},
    };
    for (const Case& c : cases) {
        StandAt(0, 0, 0);
        ClearSent();
        float x = 0, y = 0;
        FindEdgeAtAngle(1, 0.1f, 0, c.speed, x, y, -1, 0, 0);
        ASSERT_FALSE(SentBeginning('V').empty()) << c.why;
        EXPECT_EQ(SentBeginning('V').front(), c.velocity) << c.why;
    }
}

TEST_F(FindEdge, AnglesAreCountedFromPlusXCounterClockwise) {
    PlacePart(Part().Wall('X', 100, 1));
    struct Case {
        float angle, distance;
        const char* move;
        const char* why;
    } cases[] = {
        {0, 1, "M2000,0,0,0", "+X"},
        {90, 1, "M0,0,2000,0", "+Y only: X rounds to 0 steps"},
        {180, 1, "M-2000,0,0,0", "-X"},
        {270, -1, "M0,0,-2000,0", "-Y; a negative distance counts by its size"},
        {45, 1, "M1414,0,1414,0", "both axes"},
    };
    for (const Case& c : cases) {
        StandAt(0, 0, 0);
        ClearSent();
        float x = 0, y = 0;
        EXPECT_EQ(FindEdgeAtAngle(1, c.distance, c.angle, 30, x, y, -1, 0, 0), 0) << c.why;
        ASSERT_FALSE(SentBeginning('M').empty()) << c.why;
        EXPECT_EQ(SentBeginning('M').front(), c.move) << c.why;
        EXPECT_TRUE(dialogs.Messages().empty()) << c.why;
    }
}

TEST_F(FindEdge, ADeflectedProbeIsReportedAndNotMoved) {
    PlacePart(Part().Wall('X', 1, 1));
    StandAt(1, 0, 0);
    float x = -7, y = -7;
    EXPECT_EQ(FindEdgeAtAngle(1, 1, 0, 5, x, y, 0, -1, 0), 0);
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].text, "Invalid Probe Input #, or Probe already deflected !");
    EXPECT_EQ(dialogs.Messages()[0].title, "Find Edge");
    EXPECT_TRUE(SentBeginning('M').empty());
    EXPECT_FLOAT_EQ(x, -7);
    EXPECT_FLOAT_EQ(y, -7);

    // An input that is none reads as deflected too; without messages nothing
    // is shown.
    ClearSent();
    EXPECT_EQ(FindEdgeAtAngle(0, 1, 0, 5, x, y, -1, -1, 0), 0);
    EXPECT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_TRUE(SentBeginning('M').empty());
}

TEST_F(FindEdge, NoEdgeStopsTheBoardAndSaysSo) {
    PlacePart(Part().Wall('X', 100, 1));
    StandAt(0, 0, 0);
    ClearSent();
    float x = -7, y = -7;
    EXPECT_EQ(FindEdgeAtAngle(1, 0.1f, 0, 30, x, y, 0, -1, 0), 0);
    EXPECT_EQ(MotionSent(), (std::vector<std::string>{"V1000", "M200,0,0,0", "Q", "V250", "Q"}))
        << "halted where the move ended, and once more before the message";
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].text, "No edge was found !");
    EXPECT_EQ(dialogs.Messages()[0].title, "Collect Geometry");
    EXPECT_FLOAT_EQ(x, 0.1f) << "where the move ended";
}

// A window's stop key during the settling wait between the start of the
// move and its watch ends the search there: no edge, the stop seen by the
// caller, the machine halted short of the wall.
TEST_F(FindEdge, AStopDuringTheSettlingWaitEndsTheSearch) {
    // (The card finishes a move before it answers: it has no wait to stop.)
    PlacePart(Part().Wall('X', 1, 1));
    StandAt(0, 0, 0);
    gProbe.ProbeMoveStopped = -1;  // an earlier stop does not end this search
    gProbe.ProbeDelayTime = 0.1f;
    ClearSent();
    bool pressed = false;
    clock.OnPump([&] {
        if (pressed || SentBeginning('M').empty()) return;
        pressed = true;
        StopMotion();
    });
    float x = -7, y = -7;
    EXPECT_EQ(FindEdgeAtAngle(1, 2, 0, 5, x, y, -1, -1, 0), 0);
    clock.OnPump(nullptr);
    EXPECT_TRUE(pressed);
    EXPECT_EQ(gProbe.ProbeMoveStopped, -1);
    EXPECT_FALSE(Touching());
    EXPECT_LT(At(sim::kX), 0.5f) << "halted on the way, not run on to the wall";
    EXPECT_FLOAT_EQ(x, At(sim::kX));
    ExpectStaysPut();
    EXPECT_LT(At(sim::kX), 0.5f);
}

TEST(ProbeGeometry, NormalizeAngleAndPointDistance) {
    struct Case {
        int16_t angle, normal;
    } cases[] = {{-90, 270}, {360, 0}, {450, 90}, {0, 0}, {359, 359}, {-720, 0}, {32767, 7}, {-32768, 352}};
    for (const Case& c : cases) EXPECT_EQ(NormalizeAngle(c.angle), c.normal) << c.angle;
    EXPECT_FLOAT_EQ(PointDistance(0, 0, 3, 4), 5);
    EXPECT_FLOAT_EQ(PointDistance(1, 1, 1, 1), 0);
    EXPECT_FLOAT_EQ(PointDistance(-1, 2, 2, -2), 5);
}

}  // namespace
}  // namespace qv::test
