// Programs that change their units between inches and millimetres, run in
// machine mode against the in-process QB710 board: the change itself never
// moves the tool, and a block after it goes where its words say in the
// frame G92 set, whichever units the frame was set in.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/config/state.h"
#include "app/interp/state.h"
#include "app/link/state.h"
#include "tests/interp/machine_run_fixture.h"

namespace qv::test {
namespace {

using sim::kA;
using sim::kX;
using sim::kY;
using sim::kZ;

// A program, the move command of its last move (motor order X, Z, Y, A)
// and the counters at the end.
struct UnitsCase {
    const char* name;
    std::vector<std::string> program;
    std::string lastMove;
    int32_t x, y, z, a;
};

const UnitsCase kCases[] = {
    // The origin is the tool's place at X 2 mm (630 steps), Z 3 mm (1890);
    // 0.1 in from it is 800 steps on X and Y, and Z is not named.
    {"MillimetreFrameThenInches",
     {"G71", "G90", "G00 X2 Y0 Z3", "G92 X0 Y0 Z0", "G70", "G00 X0.1 Y0.1", "M02"},
     "M800,0,800,0", 1430, 800, 1890, 0},
    // 10 mm is 3150 steps on X and Y, a position of 10.00125 mm: the frame
    // put back lies 0.00125 mm off the machine's, and 0.5 in from its origin
    // is 4000 steps to the step, 0.3 in on Z 4800.
    {"MillimetreFramePutBackThenInches",
     {"G71", "G90", "G00 X10 Y10 Z3", "G92 X10 Y10 Z3", "G70", "G00 X0.5 Y0.5 Z0.3", "M02"},
     "M850,2910,850,0", 4000, 4000, 4800, 0},
    // Inch frame at X 1, Y 0.5, Z 0.2; 2.54 mm from it is 800 steps.
    {"InchFrameThenMillimetres",
     {"G70", "G90", "G00 X1 Y0.5 Z0.2", "G92 X0 Y0 Z0", "G71", "G00 X2.54 Y2.54", "M02"},
     "M800,0,800,0", 8800, 4800, 3200, 0},
    {"NoFrameInForce",
     {"G71", "G90", "G00 X25.4 Y12.7 Z5.08", "G70", "G00 X1.5", "M02"},
     "M4000,0,0,0", 12000, 4000, 3200, 0},
    // X 5 mm (1575 steps), Y 7 mm (2205), Z 3 mm (1890) read as X1 Y2 Z0.5:
    // Z 0.1 in is Z 2.54 mm, 2.04 mm above the tool, 1285 steps.
    {"ABlockThatNamesOnlyZ",
     {"G71", "G90", "G00 X5 Y7 Z3", "G92 X1 Y2 Z0.5", "G70", "G00 Z0.1", "M02"},
     "M0,1285,0,0", 1575, 2205, 3175, 0},
    // The hole's depth carried into a cycle without Z: 5 mm from Z 5 mm
    // (3150 steps), 0.05 in below it at -800, then back up 3950 steps.
    {"ACycleDepthCarriedAcrossTheChange",
     {"G71", "G90", "G00 Z5", "G81 X10 Y10 Z-5 F600", "G70", "G81 X1 Y1", "M02"},
     "M0,3950,0,0", 8000, 8000, 3150, 0},
    // Degrees are no length: the fourth axis stays at 30 degrees.
    {"ARotaryAxisAcrossTheChange",
     {"G70", "G90", "G00 X0.5 A30", "G71", "G00 X25.4", "M02"},
     "M4000,0,0,0", 8000, 0, 0, 300},
};

void PrintTo(const UnitsCase& c, std::ostream* os) { *os << c.name; }

class UnitsChangeMachine : public MachineRun {
protected:
    void SetUp() override {
        MachineRun::SetUp();
        // The example setup's screws: 8000 steps an inch on X and Y, 16000 on
        // Z; and a rotary fourth axis of 10 steps a degree.
        gParams.XStepsPerRev = gParams.YStepsPerRev = gParams.ZStepsPerRev = 1600;
        gParams.ZScrewPitch = 10;
        gParams.Axis4Type = 1;
        gParams.PrevUnits = gParams.Units = "I";
        gInterp.ProgramTested = 1;
    }
    // The move command of the program's last move.
    std::string LastMove() const {
        const std::vector<std::string> moves = Moves();
        return moves.empty() ? std::string() : moves.back();
    }
};

class UnitsChangeRun : public UnitsChangeMachine, public ::testing::WithParamInterface<UnitsCase> {};

TEST_P(UnitsChangeRun, TheToolGoesWhereTheBlockAfterTheChangeSays) {
    const UnitsCase& c = GetParam();
    Program(c.program);
    Run();
    EXPECT_EQ(LastMove(), c.lastMove);
    EXPECT_EQ(Counter(kX), c.x);
    EXPECT_EQ(Counter(kY), c.y);
    EXPECT_EQ(Counter(kZ), c.z);
    EXPECT_EQ(Counter(kA), c.a);
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    ExpectBoardStaysPut();
}

INSTANTIATE_TEST_SUITE_P(Programs, UnitsChangeRun, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<UnitsCase>& info) { return std::string(info.param.name); });

// A pecking cycle's step K carried to the next hole across a change of
// units: the second hole, the same size in the other units, is drilled with
// the same pecks as the first (not 77 pecks of 0.1 mm).
struct PeckCase {
    const char* name;
    std::vector<std::string> program;
};

const PeckCase kPeckCases[] = {
    {"InchesThenMillimetres",
     {"G70", "G90", "G00 X0 Y0 Z0.1", "G83 X0.25 Y0.25 Z-0.3 K0.1 F300", "G71", "G83 X12.7 Y12.7", "M02"}},
    {"MillimetresThenInches",
     {"G71", "G90", "G00 X0 Y0 Z2.54", "G83 X6.35 Y6.35 Z-7.62 K2.54 F7620", "G70", "G83 X0.5 Y0.5", "M02"}},
};

void PrintTo(const PeckCase& c, std::ostream* os) { *os << c.name; }

class PeckStepAcrossUnits : public UnitsChangeMachine, public ::testing::WithParamInterface<PeckCase> {};

TEST_P(PeckStepAcrossUnits, TheNextHoleIsPeckedAsTheFirst) {
    Program(GetParam().program);
    Run();
    // The moves of each hole, from its move across (X and Y) on.
    std::vector<std::vector<std::string>> holes;
    for (const std::string& c : Moves()) {
        const bool across = c.rfind("M0,", 0) != 0;
        if (across) holes.emplace_back();
        if (!holes.empty() && !across) holes.back().push_back(c);
    }
    ASSERT_EQ(holes.size(), 2u) << ::testing::PrintToString(Moves());
    // Three pecks, each back up to the start height and, after the first,
    // down again at rapid to where the last one reached.
    EXPECT_EQ(holes[0], (std::vector<std::string>{"M0,-2400,0,0", "M0,2400,0,0", "M0,-2400,0,0", "M0,-1600,0,0",
                                                  "M0,4000,0,0", "M0,-4000,0,0", "M0,-1600,0,0", "M0,5600,0,0"}));
    EXPECT_EQ(holes[1], holes[0]);
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    ExpectBoardStaysPut();
}

INSTANTIATE_TEST_SUITE_P(Programs, PeckStepAcrossUnits, ::testing::ValuesIn(kPeckCases),
                         [](const ::testing::TestParamInfo<PeckCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv::test
