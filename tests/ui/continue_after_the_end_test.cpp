// Run > Continue in the real main window against the in-process board once
// the run has gone to its end ("End of Program."): the lines after the
// program's M02 are no part of the run, and Continue says there is nothing
// left and moves nothing.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/run_messages.h"
#include "tests/ui/machine_window_fixture.h"

namespace qv::test {
namespace {

struct EndedRun {
    const char* name;
    std::vector<std::string> program;
    std::vector<int32_t> xyz;  // where the run left the tool (X, Y, Z counters)
};

void PrintTo(const EndedRun& c, std::ostream* os) { *os << c.name; }

const EndedRun kEndedRuns[] = {
    // A subroutine after the M02: its cut would run without its call, and
    // its M17 return nowhere.
    {"BeforeASubroutine",
     {"G90", "G00 X0 Y0 Z0.5", "G01 X1 F1000", "M02", "#SUB", "G01 X3 Y3", "M17"},
     {2000, 0, 1000}},
    // The M02 inside a called subroutine: its M17 would return to the
    // caller's next line and cut it.
    {"InsideACalledSubroutine",
     {"G90", "G00 X0 Y0 Z0.5", "G25 #SUB", "G01 X3", "M02", "#SUB", "G01 X1 F1000", "M02", "M17"},
     {2000, 0, 1000}},
};

class ContinueAfterTheEnd : public MachineWindow, public ::testing::WithParamInterface<std::tuple<EndedRun, bool>> {};

TEST_P(ContinueAfterTheEnd, SaysNothingIsLeftAndMovesNothing) {
    const auto& [c, contouring] = GetParam();
    gParams.UseContinuousContouring = contouring ? -1 : 0;
    Program(c.program);
    Choose("mnuRunAutoRun");
    ASSERT_FALSE(Texts().empty());
    ASSERT_EQ(Texts().back().rfind("End of Program.", 0), 0u) << Texts().back();
    ASSERT_EQ(XYZ(), c.xyz);
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE("Continue #" + std::to_string(time));
        dialogs.Clear();
        const size_t from = wire.size();
        Choose("mnuRunCont");
        EXPECT_EQ(Texts(), std::vector<std::string>{kNoLinesLeft});
        EXPECT_EQ(MovesSince(from), std::vector<std::string>{});
        EXPECT_EQ(XYZ(), c.xyz);
        ExpectBoardStaysPut();
    }
    // A fresh run is a run again, to its end.
    dialogs.Clear();
    Choose("mnuRunAutoRun");
    ExpectEndOfProgram();
}

INSTANTIATE_TEST_SUITE_P(Ends, ContinueAfterTheEnd, ::testing::Combine(::testing::ValuesIn(kEndedRuns), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<EndedRun, bool>>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "" : "WithoutContouring");
                         });

}  // namespace
}  // namespace qv::test
