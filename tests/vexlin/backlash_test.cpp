// Positions and the backlash take-up.
#include <gmock/gmock.h>

#include "tests/vexlin/motion_fixture.h"

namespace qv::vexlin::test {
namespace {

// The first move makes 10 + 100 steps. The way back makes 110 again, because the play must be
// crossed once more, which brings the motor to 0 after 220 steps. Going on in the same direction
// adds just the 50.
TEST_F(MotionTest, TakeUpStepsEachWayAndPositionsWithoutThem) {
    Call(kSetBacklashState, {0, 0, 0, 0});
    Call(kSetBacklash, {10, 0, 0, 0});
    Move(100, 0, 0, 0);
    EXPECT_EQ(pc.motor[0], 110);
    EXPECT_EQ(Positions()[0], 100);
    Move(-100, 0, 0, 0);
    EXPECT_EQ(pc.motor[0], 0);
    EXPECT_EQ(pc.steps.size(), 220u);
    EXPECT_EQ(Positions()[0], 0);
    Move(-50, 0, 0, 0);  // the play is on this side already
    EXPECT_EQ(pc.steps.size(), 270u);
}

// Changing the side of the play must not shift the positions that are read back, although it
// changes the take-up still to come.
TEST_F(MotionTest, PositionsJustSetReadBack) {
    Call(kSetBacklash, {10, 20, 0, 5});
    Call(kSetPositions, {1, -2, 3, -4});
    EXPECT_EQ(Positions(), (std::vector<int32_t>{1, -2, 3, -4}));
    Call(kSetBacklashState, {0, 1, 0, 1});
    EXPECT_EQ(Positions(), (std::vector<int32_t>{1, -2, 3, -4}));
}

TEST_F(MotionTest, ZeroBacklashSwitchesOffAndKeepsThePendingTakeUp) {
    Call(kSetBacklash, {10, 0, 0, 0});  // state 1: pending 10
    Call(kSetBacklash, {0, 0, 0, 0});
    EXPECT_FALSE(g.pos.compensation);
    EXPECT_EQ(g.pos.pending[0], 10);
    Move(-20, 0, 0, 0);
    EXPECT_EQ(pc.motor[0], -20);  // no take-up with compensation off
}

// The third motor makes 10 + 30 steps, while the axes at rest stay still although they have play
// set.
TEST_F(MotionTest, AxisThatDoesNotMoveTakesUpNothing) {
    Call(kSetBacklashState, {0, 0, 0, 0});
    Call(kSetBacklash, {10, 10, 10, 10});
    Move(0, 0, 30, 0);
    EXPECT_EQ(pc.motor[0], 0);
    EXPECT_EQ(pc.motor[1], 0);
    EXPECT_EQ(pc.motor[2], 40);
}

// The limit trips within the 10 take-up steps, so the answer still shows all 100 steps to go. The
// pending count ends at 4 instead of the full 10.
TEST_F(MotionTest, TakeUpCutShortGivesBackWhatItDidNotMake) {
    Call(kSetBacklashState, {0, 0, 0, 0});
    Call(kSetBacklash, {10, 0, 0, 0});
    pc.LimitAfterSteps(1, 4, 0x02);
    CallResult r = Move(100, 0, 0, 0);
    EXPECT_EQ(r.Field(4), 2u);
    EXPECT_EQ(r.Signed(0), 100);  // the move itself never started
    EXPECT_EQ(g.pos.pending[0], 4);
}

}  // namespace
}  // namespace qv::vexlin::test
