// Circular moves.
#include <gmock/gmock.h>

#include <set>

#include "tests/vexlin/motion_fixture.h"

namespace qv::vexlin::test {
namespace {

// Radius of the arcs in steps, small enough to check single steps.
constexpr int kR = 40;

// The block holds the centre, the end and the direction, with both points relative to the start:
// the centre lies kR below and the end kR to the right of it. Fields 2 and 3 come back as the
// distance left, so 0 means arrived. This quarter runs right and down without turning, so a single
// backward step is an error.
TEST_F(MotionTest, ClockwiseQuarterEndsAtItsEndWithMonotoneSteps) {
    CallResult r = Call(kArcMove, {0, -kR, kR, -kR, 1});
    EXPECT_EQ(r.Field(5), 0u);
    EXPECT_EQ(r.Signed(2), 0);
    EXPECT_EQ(r.Signed(3), 0);
    EXPECT_EQ(r.Signed(0), 0);
    EXPECT_EQ(r.Signed(1), -kR);
    EXPECT_EQ(pc.motor[0], kR);
    EXPECT_EQ(pc.motor[1], -kR);
    for (int d : StepsOf(1)) EXPECT_EQ(d, 1);
    for (int d : StepsOf(2)) EXPECT_EQ(d, -1);
    EXPECT_EQ(Positions(), (std::vector<int32_t>{kR, -kR, 0, 0}));
}

// An end offset of zero means a whole turn, not an empty move. Each axis covers the diameter
// twice, which makes 4 * kR steps.
TEST_F(MotionTest, EndAtTheStartIsAFullCircle) {
    CallResult r = Call(kArcMove, {0, -kR, 0, 0, 1});
    EXPECT_EQ(r.Field(5), 0u);
    EXPECT_EQ(r.Signed(2), 0);
    EXPECT_EQ(r.Signed(3), 0);
    EXPECT_EQ(pc.motor[0], 0);
    EXPECT_EQ(pc.motor[1], 0);
    EXPECT_EQ(StepsOf(1).size(), 4u * kR);
    EXPECT_EQ(StepsOf(2).size(), 4u * kR);
}

// The first axis goes kR left and then 2 * kR right, 3 * kR steps in all. The direction byte 0xFF
// comes back widened to 0xFFFF.
TEST_F(MotionTest, CounterClockwiseTakesTheOtherThreeQuadrants) {
    CallResult r = Call(kArcMove, {0, -kR, kR, -kR, 0xFF});
    EXPECT_EQ(r.Field(5), 0u);
    EXPECT_EQ(r.Field(4), 0xFFFFu);
    EXPECT_EQ(r.Signed(2), 0);
    EXPECT_EQ(r.Signed(3), 0);
    EXPECT_EQ(pc.motor[0], kR);
    EXPECT_EQ(pc.motor[1], -kR);
    EXPECT_EQ(StepsOf(1).size(), 3u * kR);
    EXPECT_EQ(StepsOf(1).front(), -1);  // leaves to the left
}

// A step on both axes covers a longer path than a step on one, so its period grows from 8000 to
// 11000 to hold the speed along the arc nearly even.
TEST_F(MotionTest, DiagonalStepsGetTheLongerPeriod) {
    Call(kSetSpeed, {8000});
    pc.ClearRecords();
    Call(kArcMove, {0, -4, 4, -4, 1});
    std::set<uint16_t> periods;
    const std::vector<uint8_t> bytes = WritesTo(0x258);
    // The period goes out as two bytes, low byte first, so the writes are read in pairs.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) periods.insert(static_cast<uint16_t>(bytes[i] | bytes[i + 1] << 8));
    EXPECT_EQ(periods, (std::set<uint16_t>{8000, 11000}));
}

TEST_F(MotionTest, ArcsWithBadArgumentsAreRefusedWithoutMotion) {
    struct Case {
        uint16_t outputMode;
        uint16_t axisA, axisB;
        uint16_t direction;
        uint16_t speed;
    };
    const Case cases[] = {{3, 1, 2, 2, 200},   {3, 1, 2, 0, 200}, {3, 1, 2, 0x7F, 200}, {1, 1, 4, 1, 200},
                          {1, 4, 2, 1, 200},   {3, 1, 2, 1, 0}};
    for (const Case& c : cases) {
        // The driver keeps mode, plane and speed between calls, so each case starts from a freshly
        // loaded one.
        Reload();
        SetUp();
        Call(kSetOutputMode, {c.outputMode});
        Call(kSelectArcPlane, {c.axisA, c.axisB});
        g.timing.speedCount = c.speed;
        pc.ClearRecords();
        CallResult r = Call(kArcMove, {0, -kR, kR, -kR, c.direction});
        EXPECT_EQ(r.Field(5), kStatusRefused) << c.axisA << c.axisB << " " << c.direction;
        // A refused arc leaves the full distance in the block.
        EXPECT_EQ(r.Signed(2), kR);
        EXPECT_THAT(TouchedBesidesMouse(), ::testing::IsEmpty());
    }
}

// Axis 0, axis 5, 0xFFFF and the same axis twice are turned down without changing the plane. Axes
// count from 1 and motors from 0, so the arc on plane 3, 1 moves motor[2] and motor[0].
TEST_F(MotionTest, PlaneSelectionKeepsTheLastValidPlane) {
    Call(kSelectArcPlane, {3, 1});
    for (const auto& bad : std::vector<std::vector<int64_t>>{{0, 1}, {2, 2}, {5, 1}, {1, 0xFFFF}}) {
        Call(kSelectArcPlane, bad);
        EXPECT_EQ(g.arc.axisA, 3);
        EXPECT_EQ(g.arc.axisB, 1);
    }
    Call(kArcMove, {0, -kR, kR, -kR, 1});
    EXPECT_EQ(pc.motor[2], kR);
    EXPECT_EQ(pc.motor[0], -kR);
}

TEST_F(MotionTest, KeyAbortsAnArc) {
    pc.TypeKey(0x1E, pc.Now() + 3'000'000);
    CallResult r = Call(kArcMove, {0, -kR, kR, -kR, 1});
    EXPECT_EQ(r.Field(5), kStatusKey);
    EXPECT_NE(r.Signed(2), 0);
    // Steps made and steps left must add up to the whole distance wherever the key stops the arc.
    EXPECT_EQ(r.Signed(2) + pc.motor[0], kR);
    EXPECT_TRUE(pc.InterruptsEnabled());
}

// The take-up reaches the motors but not the positions: the first motor makes 45 steps while its
// axis reads 40.
TEST_F(MotionTest, FirstArcStepTakesUpThePlayOfBothAxes) {
    Call(kSetBacklashState, {0, 1, 0, 0});  // axis 2's play already on the positive side
    Call(kSetBacklash, {5, 5, 0, 0});
    Call(kArcMove, {0, -kR, kR, -kR, 1});
    EXPECT_EQ(pc.motor[0], kR + 5);  // positive: its play first
    EXPECT_EQ(pc.motor[1], -kR - 5);  // negative from the positive side: its play too
    EXPECT_EQ(Positions(), (std::vector<int32_t>{kR, -kR, 0, 0}));
}

}  // namespace
}  // namespace qv::vexlin::test
