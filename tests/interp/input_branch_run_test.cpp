// G26 with an I word in a run in machine mode against the in-process QB710
// board, right after a move the decoder put into the board's contour buffer:
// the branch is decided on the input as it reads once the tool has got to
// the block, so the machine takes the same branch at the same point with
// continuous contouring as without it. The input is the probe's (it reads
// set while the probe is clear of the part, clear while it touches), with
// a wall the tool reaches or leaves on its way.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/config/state.h"
#include "app/interp/state.h"
#include "app/link/state.h"
#include "sim/probe_part.h"
#include "tests/interp/machine_run_fixture.h"

namespace qv::test {
namespace {

// Up, out along X at ten inches a second in the same contour, then the
// branch: G01 Y0.5 only when the input reads clear.
std::vector<std::string> BranchAfterAMove(const std::string& branch) {
    return {"G90", "G00 Z0.1", "G01 X1 F600", branch, "G01 Y0.5", "#PAST", "G01 X0", "M02"};
}

struct InputCase {
    const char* name;
    std::vector<std::string> program;
    std::optional<sim::ProbePart> part;
    int32_t xLimit;                   // the X travel's end, in steps
    std::vector<std::string> moves;   // every move the board is sent (X, Z, Y, A)
    std::vector<int32_t> xyz;         // where it ends (X, Y, Z counters)
    // The X counter whenever the board answered "s" (the input read, and the
    // move watch's own) between the move along X and the next; none: not
    // checked.
    std::optional<int32_t> readAtX;
    std::vector<std::string> texts;   // how each box the run showed begins
};

const InputCase kCases[] = {
    // Clear of the part at X 0, touching the wall from X 0.75 on: at X 1
    // the input reads clear, and G01 Y0.5 is cut.
    {"AnInputThatClearsWhereTheMoveEnds", BranchAfterAMove("G26 I1 #PAST"),
     sim::ProbePart().Wall('X', 0.75, 1), 1000000, {"M0,200,0,0", "M2000,0,0,0", "M0,0,1000,0", "M-2000,0,0,0"},
     {0, 1000, 200}, 2000, {"End of Program."}},
    // Touching the wall up to X 0.25 and clear beyond: at X 1 the input
    // reads set, and the branch passes G01 Y0.5 by.
    {"AnInputThatSetsWhereTheMoveEnds", BranchAfterAMove("G26 I1 #PAST"),
     sim::ProbePart().Wall('X', 0.25, -1), 1000000, {"M0,200,0,0", "M2000,0,0,0", "M-2000,0,0,0"}, {0, 0, 200},
     2000, {"End of Program."}},
    // The move runs into the X+ limit half-way: the run ends there, and the
    // branch block after it does nothing (no box for its input number, which
    // no board has, and no jump).
    {"ARunEndedOnTheWay", BranchAfterAMove("G26 I9 #PAST"), std::nullopt, 1000, {"M0,200,0,0", "M2000,0,0,0"},
     {1000, 0, 200}, std::nullopt, {"Unexpected limit switch closure", "Program stopped."}},
    // An input number no board has: refused once the tool has got to the
    // block, not with the move along X still to come.
    {"AnInputNumberNoBoardHas", BranchAfterAMove("G26 I9 #PAST"), std::nullopt, 1000000,
     {"M0,200,0,0", "M2000,0,0,0"}, {2000, 0, 200}, std::nullopt, {"Input number not valid!", "Program stopped."}},
};

struct InputRun {
    const InputCase* c;
    bool contouring;
};

void PrintTo(const InputRun& r, std::ostream* os) {
    *os << r.c->name << (r.contouring ? " contoured" : " uncontoured");
}

class InputBranchInARun : public MachineRun, public ::testing::WithParamInterface<InputRun> {
protected:
    void SetUp() override {
        MachineRun::SetUp();
        gInterp.ProgramTested = 1;
        // Room for the whole contour: the buffer stays open after the move.
        gLink.ContourCapacity = 20000;
        // The board's X counter each time it answers "s" (it goes out
        // upper-cased) after the move along X and before the next.
        board.SetCommandSink([this](const std::string& c) {
            wire.push_back(c);
            if (c == "S" && Moves().size() == 2) readAtX.push_back(Counter(sim::kX));
        });
    }
    std::vector<int32_t> readAtX;
};

TEST_P(InputBranchInARun, TakesTheBranchTheInputGivesWhereTheToolIs) {
    const InputRun& r = GetParam();
    const InputCase& c = *r.c;
    gParams.UseContinuousContouring = r.contouring ? -1 : 0;
    if (c.part) board.Machine().SetProbePart(*c.part);
    board.Machine().SetTravel(sim::kX, -1000000, c.xLimit);
    Program(c.program);
    Run();
    EXPECT_EQ(Moves(), c.moves);
    EXPECT_EQ((std::vector<int32_t>{Counter(sim::kX), Counter(sim::kY), Counter(sim::kZ)}), c.xyz);
    if (c.readAtX) {
        EXPECT_FALSE(readAtX.empty());
        for (int32_t x : readAtX) EXPECT_EQ(x, *c.readAtX) << "the inputs read before the tool got to the block";
    }
    const std::vector<std::string> texts = Texts();
    ASSERT_EQ(texts.size(), c.texts.size()) << ::testing::PrintToString(texts);
    for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(texts[i].rfind(c.texts[i], 0), 0u) << texts[i];
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    ExpectBoardStaysPut();
}

std::vector<InputRun> AllRuns() {
    std::vector<InputRun> runs;
    for (const InputCase& c : kCases) {
        runs.push_back({&c, true});
        runs.push_back({&c, false});
    }
    return runs;
}

INSTANTIATE_TEST_SUITE_P(Programs, InputBranchInARun, ::testing::ValuesIn(AllRuns()),
                         [](const ::testing::TestParamInfo<InputRun>& info) {
                             return std::string(info.param.c->name) +
                                    (info.param.contouring ? "Contoured" : "Uncontoured");
                         });

}  // namespace
}  // namespace qv::test
