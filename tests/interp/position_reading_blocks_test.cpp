// Blocks that work from where the tool stands (G92, the multi-pass cycles),
// run in machine mode against the in-process QB710 board right after moves
// that the decoder put into the board's contour buffer: each reads the
// position the board reports once it has run them, so the machine makes the
// same moves with continuous contouring as without it.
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

// A program, every move the board is sent (motor order X, Z, Y, A; 2000
// steps an inch) and where it ends (X, Y, Z counters).
struct PositionCase {
    const char* name;
    std::vector<std::string> program;
    std::vector<std::string> moves;
    std::vector<int32_t> xyz;
};

const PositionCase kCases[] = {
    // The frame is set where G01 X1 ended: Y0.5 goes along Y alone, not
    // diagonally back to X0, and the machine ends at X 1.5.
    {"G92AfterAContouredMove",
     {"G90", "G00 X0 Y0 Z0.1", "G01 X1 F600", "G92 X0 Y0", "G01 Y0.5", "G01 X0.5", "M02"},
     {"M0,200,0,0", "M2000,0,0,0", "M0,0,1000,0", "M1000,0,0,0"},
     {3000, 1000, 200}},
    // The same where the arc's chords ended (X2 Y1), eight chords a circle.
    {"G92AfterAnArc",
     {"G90", "G00 X0 Y0 Z0.1", "G01 X1 F600", "G03 X2 Y1 R1", "G92 X0 Y0", "G01 Y0.5", "G01 X0.5", "M02"},
     {"M0,200,0,0", "M2000,0,0,0", "M1414,0,586,0", "M586,0,1414,0", "M0,0,1000,0", "M1000,0,0,0"},
     {5000, 3000, 200}},
    // In G91 the G92 word still names the position: X 0.5 where the tool
    // stands at X 1, so G01 Y0.5 keeps X, and goes back to X 0.5.
    {"G92InIncrementalMode",
     {"G91", "G00 Z0.1", "G01 X1 F600", "G92 X0.5", "G01 Y0.5", "G01 X-0.5", "M02"},
     {"M0,200,0,0", "M2000,0,0,0", "M0,0,1000,0", "M-1000,0,0,0"},
     {1000, 1000, 200}},
    // Four passes to X 0.45, each with its cross move along Y; then the
    // midpoint and the return to X0 Y0.
    {"G77Passes",
     {"G90", "G00 X0 Y0 Z0.1", "G77 X0.4 Y0.3 Z0.1 I0.1 F300", "G00 X0 Y0 Z0.5", "M02"},
     {"M0,200,0,0", "M300,0,0,0", "M0,0,600,0", "M200,0,0,0", "M0,0,-600,0", "M200,0,0,0", "M0,0,600,0",
      "M200,0,0,0", "M0,0,-600,0", "M-450,0,300,0", "M-450,0,-300,0", "M0,800,0,0"},
     {0, 0, 1000}},
    // Three passes to Y 0.35, each with its cross move along X; an odd
    // count returns straight.
    {"G78Passes",
     {"G90", "G00 X0 Y0 Z0.1", "G78 X0.2 Y0.3 Z0.1 Q3 F300", "G00 X0 Y0 Z0.5", "M02"},
     {"M0,200,0,0", "M0,0,300,0", "M400,0,0,0", "M0,0,200,0", "M-400,0,0,0", "M0,0,200,0", "M400,0,0,0",
      "M-400,0,-700,0", "M0,800,0,0"},
     {0, 0, 1000}},
    // The passes start where G01 X0.1 ended, not at X 0
    // (four passes, not five), and return there.
    {"G77AfterAContouredMove",
     {"G90", "G00 X0 Y0 Z0.1", "G01 X0.1 Y0 F300", "G77 X0.4 Y0.3 Z0.1 I0.1 F300", "G00 X0 Y0 Z0.5", "M02"},
     {"M0,200,0,0", "M200,0,0,0", "M300,0,0,0", "M0,0,600,0", "M200,0,0,0", "M0,0,-600,0", "M200,0,0,0",
      "M0,0,600,0", "M200,0,0,0", "M0,0,-600,0", "M-450,0,300,0", "M-450,0,-300,0", "M-200,800,0,0"},
     {0, 0, 1000}},
    // A zig-zag pecking cycle after a contoured move (a guard: its first
    // pass goes down alone, which ends the buffer anyway).
    {"G79AfterAContouredMove",
     {"G90", "G00 X0 Y0 Z0.1", "G01 X0.5 F300", "G79 X1 Y0.5 Z0.3 K0.1 F300", "G00 Z0.5", "M02"},
     {"M0,200,0,0", "M1000,0,0,0", "M0,-300,0,0", "M1000,0,1000,0", "M0,-200,0,0", "M-1000,0,-1000,0",
      "M0,-200,0,0", "M1000,0,1000,0", "M0,700,0,0", "M-1000,0,-1000,0", "M0,800,0,0"},
     {1000, 0, 1000}},
};

struct PositionRun {
    const PositionCase* c;
    bool contouring;
};

void PrintTo(const PositionRun& r, std::ostream* os) {
    *os << r.c->name << (r.contouring ? " contoured" : " uncontoured");
}

class BlocksThatReadWhereTheToolIs : public MachineRun, public ::testing::WithParamInterface<PositionRun> {
protected:
    void SetUp() override {
        MachineRun::SetUp();
        gInterp.ProgramTested = 1;
        gLink.ContourCapacity = 1000;
        // Arcs in chords either way (the board's own arc goes without
        // contouring only), eight to a circle.
        gParams.UseChords = -1;
        gParams.ChordsPerCircle = 8;
    }
};

TEST_P(BlocksThatReadWhereTheToolIs, MoveTheMachineAsWithoutContouring) {
    const PositionRun& r = GetParam();
    gParams.UseContinuousContouring = r.contouring ? -1 : 0;
    Program(r.c->program);
    Run();
    EXPECT_EQ(Moves(), r.c->moves);
    EXPECT_EQ((std::vector<int32_t>{Counter(sim::kX), Counter(sim::kY), Counter(sim::kZ)}), r.c->xyz);
    ASSERT_EQ(Texts().size(), 1u) << ::testing::PrintToString(Texts());
    EXPECT_EQ(Texts()[0].rfind("End of Program.", 0), 0u) << Texts()[0];
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    ExpectBoardStaysPut();
}

std::vector<PositionRun> AllRuns() {
    std::vector<PositionRun> runs;
    for (const PositionCase& c : kCases) {
        runs.push_back({&c, true});
        runs.push_back({&c, false});
    }
    return runs;
}

INSTANTIATE_TEST_SUITE_P(Programs, BlocksThatReadWhereTheToolIs, ::testing::ValuesIn(AllRuns()),
                         [](const ::testing::TestParamInfo<PositionRun>& info) {
                             return std::string(info.param.c->name) +
                                    (info.param.contouring ? "Contoured" : "Uncontoured");
                         });

}  // namespace
}  // namespace qv::test
