#include "app/link/arc_segment.h"

#include <gtest/gtest.h>

#include "app/config/state.h"
#include "app/display/state.h"
#include "app/machine/state.h"
#include "tests/link/move_fixture.h"
#include "tests/support/example_mill.h"

namespace qv::test {
namespace {

TEST(ArcRadiusAndAngles, RawAnglesOfTheEndPoints) {
    struct Case {
        const char* name;
        float x0, y0, x1, y1, cx, cy;
        float radius, angle0, angle1;
    } cases[] = {
        // Straight above the centre: the 1E-7 guard gives just under a quarter turn.
        {"start above the centre", 0, 1, 1, 0, 0, 0, 1, 1.5707962f, 0},
        {"start on the centre", 2, 3, 4, 3, 2, 3, 0, 0, 0},
        // The -x side gets its mirror image's angle; the half turn is the caller's.
        {"start on the -x side", -1, 0, 0, 1, 0, 0, 1, 0, 1.5707962f},
        {"off the origin", 4, 5, 1, 2, 1, 2, 4.2426405f, 0.7853982f, 0},
        {"both on the -x side", 0, 0, -3, -4, 3, 4, 5, 0.9272952f, 0.9272952f},
    };
    for (const auto& c : cases) {
        float radius = -1, angle0 = -1, angle1 = -1;
        ArcRadiusAndAngles(c.x0, c.y0, c.x1, c.y1, c.cx, c.cy, radius, angle0, angle1);
        EXPECT_FLOAT_EQ(radius, c.radius) << c.name;
        EXPECT_NEAR(angle0, c.angle0, 1e-7) << c.name;
        EXPECT_NEAR(angle1, c.angle1, 1e-7) << c.name;
    }
}

// A result that cannot be computed keeps the value it had.
TEST(ArcRadiusAndAngles, ResultsThatOverflowKeepTheirValues) {
    float radius = 7, angle0 = 0.5f, angle1 = 0.25f;
    ArcRadiusAndAngles(0, 1e38f, 3e38f, 0, 0, -3e38f, radius, angle0, angle1);
    EXPECT_EQ(radius, 7);       // beyond a single
    EXPECT_EQ(angle0, 0.5f);    // slope 4e38 / 1E-7
    EXPECT_NEAR(angle1, 0.785398f, 1e-6);
}

class RunArcSegmentTest : public MoveFixture {
protected:
    void SetUp() override {
        MoveFixture::SetUp();
        UseMillDrawingMovesAtTheSurface();
        gInterp.GCode = 2;
        gInterp.FeedRate = 1;
        gMachine.CurrentTool = 4;
        gMotion.MoveResult = 5;
        gMotion.MoveKeyCode = 5;
        Target(0.5f, 0.25f, 0);
    }
    float ToolTime() const {
        for (const auto& entry : gConfig.RunTimes)
            if (entry.Code == 4) return entry.Seconds;
        return 0;
    }
    int16_t status = 3;
};

// Each display mode draws, estimates and moves as it should; with the
// controller cutting the arc itself no chord moves the machine.
TEST_F(RunArcSegmentTest, WhatEachModeDoes) {
    struct Case {
        const char* name;
        int16_t machine, graphics, boardArc;
        bool drawn, estimated, toolTime, moved;
    } cases[] = {
        {"graphic only", 0, 1, 0, true, true, true, false},
        {"graphic only, controller arc", 0, 1, -1, true, true, true, false},
        {"machine only", 1, 0, 0, false, false, false, true},
        {"machine only, controller arc", 1, 0, -1, false, false, false, false},
        {"both", 1, 1, 0, true, true, false, true},
        {"both, controller arc", 1, 1, -1, true, true, false, false},
    };
    for (const auto& c : cases) {
        board.Machine().SetCounter(sim::kX, 0);
        board.Machine().SetCounter(sim::kY, 0);
        gLink.mxpos = gLink.mypos = 0;
        gDisplay.XGraphPos = gDisplay.YGraphPos = 0;
        gDisplay.XPlotPos = gDisplay.YPlotPos = 0;
        gInterp.EstRunTime = 0;
        gConfig.RunTimes.assign(1, RunTimeRec());
        screen.canvas.ClearCalls();
        gDisplay.MachineMode = c.machine;
        gDisplay.GraphicsMode = c.graphics;
        gMotion.MoveStop = 9;
        const auto before = board.CommandCount();
        RunArcSegment(c.boardArc, status);
        EXPECT_EQ(status, 3) << c.name;
        EXPECT_EQ(gMotion.MoveResult, 0) << c.name;
        EXPECT_EQ(gMotion.MoveKeyCode, 0) << c.name;
        EXPECT_EQ(screen.canvas.CallsOf("Line").size(), c.drawn ? 1u : 0u) << c.name;
        EXPECT_EQ(gInterp.EstRunTime > 0, c.estimated) << c.name;
        EXPECT_EQ(ToolTime() > 0, c.toolTime) << c.name;
        if (c.toolTime) { EXPECT_FLOAT_EQ(ToolTime(), gInterp.EstRunTime) << c.name; }
        EXPECT_EQ(Counter(sim::kX), c.moved ? 1000 : 0) << c.name;
        EXPECT_EQ(Counter(sim::kY), c.moved ? 500 : 0) << c.name;
        if (!c.moved) { EXPECT_EQ(board.CommandCount(), before) << c.name; }
        // The chord's result is the run's stop flag, unless the controller
        // cuts the arc in machine-only mode: then nothing at all happens.
        EXPECT_EQ(gMotion.MoveStop, c.machine == 1 && c.graphics == 0 && c.boardArc ? 9 : 0) << c.name;
    }
}

// After a finished run the tool marker is put on the chord's end before it
// is drawn; a run that has ended keeps its stop flag.
TEST_F(RunArcSegmentTest, ToolMarkerAfterARunAndStopFlagAfterTheRun) {
    gDisplay.GraphicsMode = 1;
    gInterp.RunFirstMove = 1;
    RunArcSegment(-1, status);
    const auto calls = screen.canvas.Calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "Current 0.5 0.25");
    EXPECT_EQ(calls[1], "PlaceImage 1 0.5 0.25 0 0");
    // The chord is drawn from there.
    ASSERT_FALSE(screen.canvas.CallsOf("Line").empty());
    EXPECT_EQ(screen.canvas.CallsOf("Line")[0].rfind("Line 0.5 0.25 ", 0), 0u);

    gMotion.MoveStop = 9;
    gInterp.ProgramRunning = 0;
    RunArcSegment(-1, status);
    EXPECT_EQ(gMotion.MoveStop, 9);
}

// A chord that ends at a limit switch: the move reports it and ends the run;
// the stop flag is left to the run.
TEST_F(RunArcSegmentTest, ChordStoppedByALimitEndsTheRun) {
    gDisplay.GraphicsMode = 0;
    board.Machine().SetTravel(sim::kX, -100000, 600);
    RunArcSegment(0, status);
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].text, "Unexpected limit switch closure on: X+ (M1+)");
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    EXPECT_EQ(gMotion.MoveStop, 0);
}

}  // namespace
}  // namespace qv::test
