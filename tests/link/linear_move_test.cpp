#include "app/display/readout.h"
#include "app/link/linear_move.h"

#include <gtest/gtest.h>

#include "app/display/state.h"
#include "app/link/run_control.h"
#include "app/machine/state.h"
#include "app/manual/state.h"
#include "tests/link/move_fixture.h"

namespace qv::test {
namespace {

using sim::kA;
using sim::kX;
using sim::kY;
using sim::kZ;

class LinearMove : public MoveFixture {};

TEST_F(LinearMove, FeedMoveEndsWithTheCountersAtTheTarget) {
    Target(1, -0.5f, 0.25f);
    Feed(1);
    int16_t status = 7;
    ExecuteLinearMove(status);
    EXPECT_EQ(status, 7);
    EXPECT_EQ(Counter(kX), 2000);
    EXPECT_EQ(Counter(kY), -1000);
    EXPECT_EQ(Counter(kZ), 500);
    EXPECT_FLOAT_EQ(gLink.mxpos, 1);
    EXPECT_FLOAT_EQ(gLink.mypos, -0.5f);
    EXPECT_FLOAT_EQ(gLink.mzpos, 0.25f);
    EXPECT_EQ(gMotion.MoveResult, 0);
    // 1 unit a second along the X-dominated path: 2000 x 1 / |(1, .5, .25)| steps a second.
    const auto cmds = MotionCommands();
    ASSERT_GE(cmds.size(), 3u);
    EXPECT_EQ(cmds[0], "V1746");
    EXPECT_EQ(cmds[1], "M2000,500,-1000,0");
    EXPECT_EQ(cmds.back(), "S");
    ShowReadout();  // as the window shows it
    EXPECT_EQ(gDisplay.lblCounterX, "1.0000");
}

TEST_F(LinearMove, RatesOfRapidsFeedsAndSpecialMoves) {
    struct Case {
        int16_t gcode;
        float feed;
        int16_t specialMoveMode;
        const char* velocity;
    } cases[] = {
        {0, 0, 0, "V20000"},     // rapid: maxrampedspeed
        {1, 20, 0, "V20000"},    // a feed above it is cut to it
        {1, 20, 1, "V40000"},    // homing and diagnostics: only MaxStepRate limits
        {1, 0.001f, 0, "V2"},    // slow feeds keep their rate
    };
    for (const auto& c : cases) {
        board.Machine().SetCounter(kX, 0);
        gLink.mxpos = 0;
        gInterp.GCode = c.gcode;
        gInterp.FeedRate = c.feed;
        gMotion.SpecialMoveMode = c.specialMoveMode;
        gMotion.SpecialOp = c.specialMoveMode == 1 ? 3 : 0;
        gInterp.ProgramRunning = 0;  // the velocity goes out, the move does not
        Target(1, 0, 0);
        const auto before = MotionCommands().size();
        int16_t status = 0;
        ExecuteLinearMove(status);
        const auto cmds = MotionCommands();
        ASSERT_EQ(cmds.size(), before + 1) << c.velocity;
        EXPECT_EQ(cmds.back(), c.velocity);
    }
}

TEST_F(LinearMove, MoveToPointSendsTheRateItsCallerSet) {
    gMotion.SpecialMoveMode = 3;
    gMotion.MoveRate = 1234;          // the rate the caller sent for the move
    gMotion.Axis4SpindleRate = 777;   // an older vector move's: not this one's
    Target(0.5f, 0, 0);
    int16_t status = 0;
    ExecuteLinearMove(status);
    const auto cmds = MotionCommands();
    ASSERT_GE(cmds.size(), 2u);
    EXPECT_EQ(cmds[0], "V1234");
    EXPECT_EQ(cmds[1], "M1000,0,0,0");
    EXPECT_EQ(Counter(kX), 1000);
    EXPECT_EQ(board.BadFrames(), 0);
}

TEST_F(LinearMove, AMoveWithoutStepsSendsNoMotion) {
    Target(0.0001f, 0, 0);  // 0.2 steps
    Feed(1);
    int16_t status = 0;
    ExecuteLinearMove(status);
    EXPECT_TRUE(MotionCommands().empty());
    EXPECT_EQ(gMotion.MoveResult, 0);
}

TEST_F(LinearMove, StepsThatCannotBeComputedStopTheRunAndSendNothing) {
    Target(2e6f, 0, 0);  // 4e9 steps: beyond 32 bits
    Feed(1);
    gMotion.XMoveSteps = 1234;  // a previous move's steps must not go out again
    int16_t status = 0;
    ExecuteLinearMove(status);
    // Only the run's stop: the board drops its move, the outputs go off.
    EXPECT_TRUE(MotionCommands().empty() || MotionCommands()[0] == "}");
    for (const auto& c : MotionCommands()) EXPECT_NE(c[0], 'M') << c;
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    EXPECT_EQ(gMotion.XMoveSteps, 0);
    ASSERT_FALSE(dialogs.Messages().empty());
    EXPECT_NE(dialogs.Messages()[0].text.find("Overflow"), std::string::npos);
}

TEST_F(LinearMove, GraphicRunDrawsTheMoveAndSendsNothing) {
    gDisplay.MachineMode = 0;
    gDisplay.GraphicsMode = 1;
    gDisplay.XPlotPos = 0.5f;
    gParams.MachineType = "mill";
    gParams.PartDimZ = 1;
    screen.canvas.SetCurrent(0.5, 0);
    gLink.XOffset = 1;
    Target(3, 2, -0.1f);
    Feed(1);
    int16_t status = 0;
    RunMoveStep(status);
    EXPECT_TRUE(board.Commands().empty());
    // From the picture's current point to the target less its offset, in
    // the colour of 0.1 deep in a blank 1 high.
    EXPECT_EQ(screen.canvas.CallsOf("Line"), (std::vector<std::string>{"Line 0.5 0 2 2 8450624"}));
    EXPECT_FLOAT_EQ(gDisplay.XGraphPos, 2);
    EXPECT_FLOAT_EQ(gDisplay.YGraphPos, 2);
    EXPECT_FLOAT_EQ(gDisplay.XPlotPos, 2);
    EXPECT_GT(gInterp.EstRunTime, 0);
    EXPECT_EQ(gMotion.MoveStop, 0);
}

TEST_F(LinearMove, MachineRunStepMovesAndReadsTheCounters) {
    gDisplay.GraphicsMode = 0;
    Target(0.25f, 0, 0);
    Feed(2);
    int16_t status = 0;
    RunMoveStep(status);
    EXPECT_EQ(Counter(kX), 500);
    EXPECT_FLOAT_EQ(gLink.mxpos, 0.25f);
    EXPECT_EQ(gMotion.MoveStop, 0);
    EXPECT_TRUE(screen.canvas.CallsOf("Line").empty());
    // Nothing moves once the run has stopped.
    gInterp.ProgramRunning = 0;
    Target(1, 0, 0);
    const auto before = board.CommandCount();
    RunMoveStep(status);
    EXPECT_EQ(board.CommandCount(), before);
}

TEST_F(LinearMove, StopRunSwitchesEveryOutputOffAndResendsTheParameters) {
    gMachine.SpindleState = 1;
    gMachine.CoolantState = 1;
    gMotion.SpecialMoveMode = 2;
    gInterp.RotaryScale = 2;
    StopRun();
    std::vector<std::string> outputs;
    for (const auto& c : board.Commands())
        if (c[0] == 'C') outputs.push_back(c);
    // The QB710 takes the inverted level: 1 is off.
    EXPECT_EQ(outputs, (std::vector<std::string>{"C1,1", "C2,1", "C3,1", "C4,1", "C5,1", "C6,1", "C7,1", "C8,1"}));
    EXPECT_EQ(Count("F2000,20000,0"), 1);
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    EXPECT_EQ(gMotion.SpecialMoveMode, 0);
    EXPECT_FLOAT_EQ(gInterp.RotaryScale, 1);
    EXPECT_EQ(gMachine.SpindleState, 0);
    EXPECT_EQ(gMachine.CoolantState, 0);
    EXPECT_EQ(gMachine.SpindleButtonCaption, "OFF");
}

}  // namespace
}  // namespace qv::test
