// Cycles run in machine mode (with the drawing on) against the in-process
// QB710 board: where the board's counters are at the end of every move.
#include <algorithm>
#include <string>
#include <vector>

#include "app/display/state.h"
#include "tests/interp/machine_run_fixture.h"

namespace qv::test {
namespace {

using sim::kX;
using sim::kY;
using sim::kZ;

class CycleMachineRun : public MachineRun {
protected:
    void SetUp() override {
        MachineRun::SetUp();
        gInterp.ProgramTested = 1;
        gDisplay.GraphicsMode = 1;
        // Each move is drawn before it is sent: the counters at a drawing are
        // where the previous move ended. Without a machine type a move's
        // drawing is its pen width alone, one "DrawWidth" per move.
        gParams.MachineType.clear();
        clock.OnPump([this] {
            const auto& calls = screen.canvas.Calls();
            for (; seen_ < calls.size(); ++seen_)
                if (calls[seen_].rfind("DrawWidth ", 0) == 0) ends_.push_back({Counter(kX), Counter(kY), Counter(kZ)});
        });
    }
    struct Position {
        int32_t x, y, z;
    };
    // The counters at the end of every move of the run.
    std::vector<Position> MoveEnds() {
        std::vector<Position> ends(ends_.begin() + std::min<size_t>(1, ends_.size()), ends_.end());
        ends.push_back({Counter(kX), Counter(kY), Counter(kZ)});
        return ends;
    }
    std::vector<int32_t> Axis(int32_t Position::*axis) {
        std::vector<int32_t> out;
        for (const Position& p : MoveEnds()) out.push_back(p.*axis);
        return out;
    }

private:
    std::vector<Position> ends_;
    size_t seen_ = 0;
};

// With a work offset the rapid back down stops at the depth the last pass
// reached (not one offset below it) and the passes reach the programmed depth.
TEST_F(CycleMachineRun, PeckDrillingWithAZOffsetReturnsToTheDepthReached) {
    Program({"G92 X0 Y0 Z0.1", "G00 Z0.1", "G83 X1 Y1 Z-1 K0.25", "M02"});
    Run();
    const std::vector<int32_t> z = Axis(&Position::z);
    const std::vector<int32_t> expected = {0, -600, 0, -600, -1100, 0, -1100, -1600, 0, -1600, -2100, 0};
    ASSERT_GE(z.size(), expected.size());
    EXPECT_EQ(std::vector<int32_t>(z.end() - static_cast<std::ptrdiff_t>(expected.size()), z.end()), expected);
    EXPECT_EQ(Counter(kX), 2000);
    EXPECT_EQ(Counter(kY), 2000);
    EXPECT_EQ(gLink.ZOffset, 0.1f);
    EXPECT_EQ(gInterp.ProgramRunning, 0);
}

// The side cycle steps from where the tool is to the word's length beyond it,
// whatever the X offset, and comes back to its start.
TEST_F(CycleMachineRun, SideCycleWithAnXOffsetCutsTheWordsLength) {
    Program({"G92 X0.5 Y0 Z0", "G77 X1 Y1 Z0 I0.5", "M02"});
    Run();
    const std::vector<int32_t> x = Axis(&Position::x);
    EXPECT_EQ(*std::max_element(x.begin(), x.end()), 2100);  // 1 + 0.05 from the start
    EXPECT_NE(std::find(x.begin(), x.end(), 1100), x.end());
    EXPECT_EQ(Counter(kX), 0);
    EXPECT_EQ(Counter(kY), 0);
    EXPECT_EQ(Counter(kZ), 0);
}

// The board's own counters: after G92 the hole is drilled from where the
// tool stands (Z 1 inch = 2000 steps), 0.55 below it, not from an inch above.
TEST_F(CycleMachineRun, ACycleAfterG92DrillsFromWhereTheToolStands) {
    Program({"G00 X0 Y0 Z1", "G92 X0 Y0 Z0", "G81 X1 Y1 Z-0.5", "M02"});
    Run();
    const std::vector<int32_t> z = Axis(&Position::z);
    const std::vector<int32_t> expected = {2000, 900, 2000};
    ASSERT_GE(z.size(), expected.size());
    EXPECT_EQ(std::vector<int32_t>(z.end() - static_cast<std::ptrdiff_t>(expected.size()), z.end()), expected);
    EXPECT_EQ(*std::max_element(z.begin(), z.end()), 2000);
    EXPECT_EQ(Counter(kX), 2000);
}

// K and Q carried over from earlier blocks: one pass of the pass depth (from
// Z 0.1 = 200 steps to -0.45 = -900), never the whole depth in one plunge.
TEST_F(CycleMachineRun, ACarriedPassCountNeverPlungesTheWholeDepth) {
    Program({"G00 X0 Y0 Z0.1", "G83 X1 Y1 Z-1 K0.5", "G01 Q1", "G83 X2 Y2 Z-3", "M02"});
    Run();
    const std::vector<int32_t> z = Axis(&Position::z);
    const std::vector<int32_t> expected = {200, -900, 200};
    ASSERT_GE(z.size(), expected.size());
    EXPECT_EQ(std::vector<int32_t>(z.end() - static_cast<std::ptrdiff_t>(expected.size()), z.end()), expected);
    EXPECT_EQ(Counter(kX), 4000);
}

}  // namespace
}  // namespace qv::test
