/*
 * Runs the return to the start position against a simulated QB710 board and checks the moves sent,
 * the counter loads and the positions left in the shared state. A test sets the start position and
 * flags, calls the routine, then compares the board's command log and counters with the globals. M
 * and L lines give their fields as X, Z, Y, A. At 2000 steps per unit, a Z rise from 0.5 to 1 is
 * M0,1000,0,0.
 */
#include "app/link/return_to_start.h"
#include "app/link/start_position.h"
#include "app/mainwin/state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/config/state.h"
#include "app/display/state.h"
#include "app/interp/state.h"
#include "app/link/state.h"
#include "tests/link/move_fixture.h"

namespace qv::test {
namespace {

using sim::kA;
using sim::kX;
using sim::kY;
using sim::kZ;

class ReturnToStartTest : public MoveFixture {
protected:
    void SetUp() override {
        MoveFixture::SetUp();
        gInterp.ProgramRunning = 0;
        // The tool stands at X 1, Y 1, Z 0.5.
        PlaceAt(2000, 2000, 1000);
    }
    std::vector<std::string> Starting(const char letter) const {
        std::vector<std::string> out;
        for (const auto& c : board.Commands())
            if (!c.empty() && c[0] == letter) out.push_back(c);
        return out;
    }
    int16_t status = 0;
};

TEST_F(ReturnToStartTest, ZRisesFirstOrSinksLastAndTheCountersAreLoaded) {
    struct Case {
        float zStart;
        std::vector<std::string> moves;
    } cases[] = {
        {1.0f, {"M0,1000,0,0", "M0,0,-2000,0", "M-2000,0,0,0"}},
        {0.0f, {"M0,0,-2000,0", "M-2000,0,0,0", "M0,-1000,0,0"}},
        {0.5f, {"M0,0,-2000,0", "M-2000,0,0,0"}},
    };
    for (const Case& c : cases) {
        board = sim::Qb710Board{115200};
        PlaceAt(2000, 2000, 1000);
        board.Machine().SetCounter(kA, 30);  // A is not rotary: only loaded
        // A stands at 3 with its counter at 30, ten steps per unit, so the two agree and the load
        // sends 30 back unchanged.
        gLink.mapos = 3;
        gParams.ZStartPos = c.zStart;
        gLink.XOffset = 1;
        ReturnToStart(status);
        EXPECT_EQ(Starting('M'), c.moves) << c.zStart;
        const int32_t z = static_cast<int32_t>(c.zStart * 2000);
        EXPECT_EQ(Starting('L'), (std::vector<std::string>{"L0," + std::to_string(z) + ",0,30"})) << c.zStart;
        EXPECT_EQ(Starting('J'), (std::vector<std::string>{"J0"}));
        EXPECT_EQ(Counter(kZ), z);
        EXPECT_FLOAT_EQ(gInterp.ZParam, c.zStart);
        EXPECT_FLOAT_EQ(gLink.XOffset, 0);
        EXPECT_EQ(gInterp.ProgramRunning, 0);
        EXPECT_EQ(gMotion.SpecialMoveMode, 0);
        EXPECT_EQ(gInterp.GCode, 0);
    }
}

TEST_F(ReturnToStartTest, AStopEndsTheMovesButNotTheBookkeeping) {
    // Z rises first, the operator stops during the Y move: X never moves; the
    // counters are checked and loaded after Y, after X and at the end. The
    // program takes the tool to be where it stopped, not at the start.
    gParams.ZStartPos = 1;
    // X has a move due too, so its absence can only come from the stop. Y has 12000 steps to go,
    // long enough to be caught on the way.
    gParams.XStartPos = -1;
    gParams.YStartPos = -5;
    gMotion.SpecialOp = 3;
    int moves = 0;
    clock.OnPump([&] {
        // The count runs only once the Z and Y moves are out, and the test for equality lets the
        // stop fire a single time, on the twentieth pump of the Y move.
        if (Starting('M').size() == 2 && ++moves == 20) {
            gInterp.ProgramRunning = 0;
            board.Machine().Execute("Q", clock.MonotonicSeconds());
        }
    });
    ReturnToStart(status);
    const auto m = Starting('M');
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0], "M0,1000,0,0");
    EXPECT_EQ(Counter(kX), 2000);
    EXPECT_GT(Counter(kY), -10000);
    EXPECT_LT(Counter(kY), 2000);
    EXPECT_EQ(Starting('L').size(), 3u);
    const std::string y = std::to_string(Counter(kY));
    // X and Z are loaded at 2000 and Y, the third field, at its stopped count, so counters and
    // position agree and no message is raised.
    EXPECT_EQ(Starting('L').back(), "L2000,2000," + y + ",0");
    EXPECT_FLOAT_EQ(gInterp.XParam, 1);
    EXPECT_FLOAT_EQ(gInterp.YParam, Counter(kY) / 2000.0f);
    EXPECT_FLOAT_EQ(gInterp.ZParam, 1);
    EXPECT_FLOAT_EQ(gLink.XTarget, 1);
    EXPECT_FLOAT_EQ(gLink.YTarget, Counter(kY) / 2000.0f);
    EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(ReturnToStartTest, CountersThatNeverAgreeAreLeftAloneWithAMessage) {
    // X has no scale: its position cannot follow its counter.
    gParams.XStepsPerRev = 0;
    // The counter says 500 while the kept position says 0, a gap that waiting cannot close.
    board.Machine().SetCounter(kX, 500);
    gLink.mxpos = 0;
    gParams.ZStartPos = 0.5f;
    ReturnToStart(status);
    EXPECT_TRUE(Starting('L').empty());
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].text,
              "The QB710 counters do not agree with the machine position after the return to start.\r\r"
              "The counters were not loaded; home the machine or check the axis scales.");
    // Disagreement is reported only after the full check time has run, not at the first mismatch.
    EXPECT_GE(clock.Elapsed(), kCounterCheckSeconds);
    EXPECT_EQ(Control(ControlId::CncDisp).Enabled, -1);  // the window is given back
}

TEST_F(ReturnToStartTest, GraphicsOnlyPutsTheDrawnToolAtTheStart) {
    gLink.QB710InUse = 0;
    gDisplay.MachineMode = 0;
    gDisplay.GraphicsMode = 1;
    gParams.XStartPos = 2;
    gParams.YStartPos = 3;
    gParams.ZStartPos = 4;
    gLink.YOffset = 7;
    ReturnToStart(status);
    // The start is written straight to the targets, the drawn positions and the interpreter's
    // parameters, without a line to the board.
    EXPECT_TRUE(board.Commands().empty());
    EXPECT_FLOAT_EQ(gLink.XTarget, 2);
    EXPECT_FLOAT_EQ(gLink.ZTarget, 4);
    EXPECT_FLOAT_EQ(gDisplay.YPlotPos, 3);
    EXPECT_FLOAT_EQ(gDisplay.XGraphPos, 2);
    EXPECT_FLOAT_EQ(gInterp.YParam, 3);
    EXPECT_FLOAT_EQ(gLink.YOffset, 0);
}

TEST_F(ReturnToStartTest, OneAxisAtATime) {
    gInterp.ProgramRunning = -1;
    gParams.YStartPos = 0.25f;
    gLink.XTarget = 1;
    gLink.YTarget = 7;
    gLink.ZTarget = 0.5f;
    // A lower-case letter is accepted. Y goes from 2000 steps to 0.25 x 2000 = 500, which is
    // -1500; the old target of 7 plays no part.
    ReturnAxisToStart("y");
    EXPECT_EQ(Starting('M'), (std::vector<std::string>{"M0,0,-1500,0"}));
    EXPECT_FLOAT_EQ(gLink.YTarget, 0.25f);  // the position reached
    EXPECT_FLOAT_EQ(gLink.XTarget, 1);      // the others are left as they are
    ReturnAxisToStart("A");           // not a rotary axis
    ReturnAxisToStart("Q");
    ReturnAxisToStart("");
    EXPECT_EQ(Starting('M').size(), 1u);
}

TEST_F(ReturnToStartTest, StartPositionLoadsTheCountersWithoutThePendingCarry) {
    gParams.XStartPos = 1;
    gParams.YStartPos = -0.5f;
    gParams.ZStartPos = 0.25f;
    gParams.AStartPos = 9;
    gLink.ZOffset = 3;
    // A pending step would make X 2001 if the load used it; the expected 2000 shows that it does
    // not, and the pending step is dropped.
    gAccumErrors.StepsError[AccumulatedErrors::X] = 1;
    gAccumErrors.AccumulatedError[AccumulatedErrors::X] = 0.4f;
    InitStartPosition();
    EXPECT_EQ(Starting('L'), (std::vector<std::string>{"L2000,500,-1000,90"}));
    EXPECT_EQ(Counter(kX), 2000);
    EXPECT_EQ(gAccumErrors.StepsError[AccumulatedErrors::X], 0);
    EXPECT_FLOAT_EQ(gLink.ZOffset, 0);
    EXPECT_FLOAT_EQ(gLink.mypos, -0.5f);
    EXPECT_FLOAT_EQ(gInterp.LastZParam, 0.25f);
    EXPECT_FLOAT_EQ(gLink.ATarget, 9);
    EXPECT_FLOAT_EQ(gDisplay.XGraphPos, 1);
    EXPECT_FLOAT_EQ(gDisplay.APlotPos, 9);
}

}  // namespace
}  // namespace qv::test
