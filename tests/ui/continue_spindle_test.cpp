// Run > Continue in the real main window against the in-process board: the
// spindle comes back as the program had it at the first block not carried
// out (off after its M05, on after its M03 or M04), not as an earlier block
// or an earlier run asked for it. The stop itself switched it off.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/mainwin/state.h"
#include "tests/ui/machine_window_fixture.h"

namespace qv::test {
namespace {

using PauseAct = RecordingKeyPauseView::Act;

// F100 reads as a sixth of an inch a second: G01 X2 takes 12 s.
const std::vector<std::string> kOffForTheCut = {"G90",         "G00 X0 Y0 Z0.1", "M03",    "G01 X0.2 F300",
                                                "M05",         "G01 X2 F100",    "G00 X0", "M02"};
const std::vector<std::string> kOnForTheCut = {"G90", "G00 X0 Y0 Z0.1", "M03", "G01 X2 F100", "G00 X0", "M02"};
const std::vector<std::string> kReverseForTheCut = {"G90",         "G00 X0 Y0 Z0.1", "M04",
                                                    "G01 X2 F100", "G00 X0",         "M02"};
const std::vector<std::string> kNoSpindle = {"G90", "G00 X0 Y0 Z0.1", "G01 X2 F100", "G00 X0", "M02"};
// Run to its end before: its M03 was never switched off by an M05.
const std::vector<std::string> kSpindleLeftOn = {"M03", "M02"};

struct SpindleCase {
    const char* name;
    const std::vector<std::string>* before;  // a run to its end first, or none
    const std::vector<std::string>* program;
    // Stopped at the step pauses (the last act Stop Program); without acts,
    // by the toolbar once the tool is half an inch into G01 X2.
    std::vector<PauseAct> pauses;
    int16_t spindle;  // 0 off, 1 forward, 2 reverse: while the board moves for Continue
};

void PrintTo(const SpindleCase& c, std::ostream* os) { *os << c.name; }

class ContinueBringsBackTheSpindle : public MachineWindow,
                                     public ::testing::WithParamInterface<std::tuple<SpindleCase, bool>> {
protected:
    // The spindle as the board's outputs run it (the QB710 takes the
    // inverted level: 0 switches an output on): output 1 forward, output 5
    // reverse.
    int16_t Spindle() {
        if (board.Machine().Output(1) == 0) return 1;
        if (board.Machine().Output(5) == 0) return 2;
        return 0;
    }
};

TEST_P(ContinueBringsBackTheSpindle, AsTheProgramHadItWhereTheRunGoesOn) {
    const auto& [c, contouring] = GetParam();
    gParams.UseContinuousContouring = contouring ? -1 : 0;
    if (c.before != nullptr) {
        Program(*c.before);
        Choose("mnuRunAutoRun");
        ASSERT_FALSE(Texts().empty());
        ASSERT_EQ(Texts().back().rfind("End of Program.", 0), 0u) << Texts().back();
        dialogs.Clear();
    }
    if (c.pauses.empty()) {
        RunAndStopWhen(*c.program, contouring, [this] { return Counter(sim::kX) > 1000; });
        if (HasFatalFailure()) return;
    } else {
        Program(*c.program);
        Menu(MenuId::mnuRunFromFirstLine).Checked = -1;
        for (const PauseAct act : c.pauses) screen.keyPause.Script({act});
        Choose("mnuRunStep");
        ASSERT_FALSE(Texts().empty());
        ASSERT_EQ(Texts().back().rfind("Program stopped.", 0), 0u) << Texts().back();
        ExpectBoardStaysPut();
    }
    ASSERT_EQ(Spindle(), 0) << "the stop switched it off";
    dialogs.Clear();
    std::set<int16_t> whileMoving;
    clock.OnPump([&] {
        if (board.Machine().Moving()) whileMoving.insert(Spindle());
    });
    Choose("mnuRunCont");
    clock.OnPump(nullptr);
    EXPECT_EQ(whileMoving, std::set<int16_t>{c.spindle}) << "the spindle while the board moved";
    ExpectEndOfProgram();
    EXPECT_EQ(Counter(sim::kX), 0) << "the rest of the program cut";
    ExpectBoardStaysPut();
}

INSTANTIATE_TEST_SUITE_P(
    Stops, ContinueBringsBackTheSpindle,
    ::testing::Combine(
        ::testing::Values(
            // M05 before the cut the tool stopped in: not the M03 before it.
            SpindleCase{"OffAfterM05StoppedInACut", nullptr, &kOffForTheCut, {}, 0},
            // The pause offering G01 X2, right after the M05.
            SpindleCase{"OffAfterM05AtAStepPause",
                        nullptr,
                        &kOffForTheCut,
                        {PauseAct::Step, PauseAct::Step, PauseAct::Step, PauseAct::Step, PauseAct::Stop},
                        0},
            // A run before this one had it on; this one never asked.
            SpindleCase{"OffWhenOnlyAnEarlierRunHadIt", &kSpindleLeftOn, &kNoSpindle, {}, 0},
            SpindleCase{"OnAfterM03StoppedInACut", nullptr, &kOnForTheCut, {}, 1},
            SpindleCase{"ReverseAfterM04StoppedInACut", nullptr, &kReverseForTheCut, {}, 2}),
        ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<SpindleCase, bool>>& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "" : "WithoutContouring");
    });

}  // namespace
}  // namespace qv::test
