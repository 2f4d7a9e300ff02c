// An Auto Run or Step refused on its way, between a stop and Run >
// Continue, in the real main window against the in-process board: at the
// start's questions, or, from a line chosen in Run From Line, at that
// window, the spindle caution, the run's working copy or the board's
// position. The run never started, so Continue still goes on from where the
// stopped run left the tool, as it would have without the refused start.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/run_messages.h"
#include "tests/ui/machine_window_fixture.h"

namespace qv::test {
namespace {

// F120 reads as 0.2 inch a second: stopped 12 s into the motion, on the
// diagonal back to X0 Y0, the decoder having read on to M02.
const std::vector<std::string> kTriangle = {"G90 G20", "G01 X1 Y0 F120", "G01 X1 Y1", "G01 X0 Y0", "M02"};

struct RefusedStart {
    const char* name;
    bool contouring;
    std::vector<int> answers;         // to the start's questions, in order
    std::vector<std::string> asked;   // the questions the start asked
    const char* command = "mnuRunAutoRun";
};

void PrintTo(const RefusedStart& c, std::ostream* os) { *os << c.name; }

class ContinueAfterRefusedStart : public MachineWindow, public ::testing::WithParamInterface<RefusedStart> {};

// Continue after the refused F5: the rest of the diagonal alone, and the
// run's end; not the run again from line 1.
TEST_P(ContinueAfterRefusedStart, GoesOnFromTheStoppedBlock) {
    const RefusedStart& c = GetParam();
    RunAndStopAfter(kTriangle, c.contouring, 12);
    if (HasFatalFailure()) return;
    const std::vector<int32_t> at = XYZ();
    ASSERT_GT(at[0], 0);
    ASSERT_LT(at[0], 2000);

    gParams.ReturnToStartPrompt = -1;
    gInterp.ProgramTested = 0;
    dialogs.Clear();
    for (int answer : c.answers) dialogs.Answer(answer);
    size_t from = wire.size();
    Choose(c.command);
    EXPECT_EQ(Texts(), c.asked);
    EXPECT_EQ(MovesSince(from), std::vector<std::string>{});
    ExpectBoardStaysPut();

    // Yes to Continue's own question on the untested program.
    dialogs.Clear();
    dialogs.Answer(vbYes);
    from = wire.size();
    Choose("mnuRunCont");
    EXPECT_EQ(MovesSince(from), (std::vector<std::string>{"M" + std::to_string(-at[0]) + ",0," +
                                                          std::to_string(-at[1]) + ",0"}));
    ASSERT_FALSE(Texts().empty());
    EXPECT_EQ(Texts().front(), kUntested);
    EXPECT_EQ(Texts().back().rfind("End of Program.", 0), 0u) << Texts().back();
    EXPECT_EQ(XYZ(), (std::vector<int32_t>{0, 0, 0}));
    ExpectBoardStaysPut();
}

INSTANTIATE_TEST_SUITE_P(
    Stops, ContinueAfterRefusedStart,
    ::testing::Values(
        // No return to the start, then No to machining an untested program.
        RefusedStart{"NotReturnedThenUntestedRefused", true, {vbNo, vbNo}, {kNotAtStart, kUntested}},
        RefusedStart{"NotReturnedThenUntestedRefusedWithoutContouring", false, {vbNo, vbNo},
                     {kNotAtStart, kUntested}},
        // Cancel at the start's first question.
        RefusedStart{"CancelledAtTheReturnQuestion", true, {vbCancel}, {kNotAtStart}},
        // The same for a Step, which leaves the window ready again.
        RefusedStart{"AStepNotReturnedThenUntestedRefused", true, {vbNo, vbNo}, {kNotAtStart, kUntested},
                     "mnuRunStep"}),
    [](const ::testing::TestParamInfo<RefusedStart>& info) { return std::string(info.param.name); });

// Where a run from a chosen line is refused.
enum class Refused {
    RunFromLineWindow,  // Cancel in the Run From Line window
    SpindleCaution,     // Cancel at the caution of a serial spindle drive
    WorkingCopy,        // the run's working copy cannot be written
    BoardPosition,      // after a move given up on, the board does not answer
};

struct RefusedFromLine {
    const char* name;
    const char* command;  // Auto Run or Step
    Refused where;
    std::string firstText;  // how the first box shown begins
};

void PrintTo(const RefusedFromLine& c, std::ostream* os) { *os << c.name; }

class ContinueAfterRefusedRunFromLine : public MachineWindow,
                                        public ::testing::WithParamInterface<std::tuple<RefusedFromLine, bool>> {
protected:
    // Line 3 chosen in Run From Line (Cancel there for that row), and the
    // refusal's cause set up; undone once the command has returned.
    void Refuse(const RefusedFromLine& c) {
        Menu(MenuId::mnuRunFromFirstLine).Checked = 0;
        screen.runFromLine.Answer("3", c.where == Refused::RunFromLineWindow
                                           ? RecordingRunFromLineView::Button::Cancel
                                           : RecordingRunFromLineView::Button::OK);
        const std::string copy = folder.File("Autorun.tmp");
        switch (c.where) {
            case Refused::RunFromLineWindow: break;
            case Refused::SpindleCaution:
                // No drive is spoken to: the run ends at the caution.
                gParams.BrisanoSelected = 1;
                dialogs.Answer(vbCancel);
                break;
            case Refused::WorkingCopy:
                std::filesystem::remove(copy);
                std::filesystem::create_directory(copy);
                break;
            case Refused::BoardPosition:
                gLink.PositionUnconfirmed = -1;
                port.Pause();
                break;
        }
        Choose(c.command);
        gParams.BrisanoSelected = 0;
        if (c.where == Refused::WorkingCopy) std::filesystem::remove(copy);
        if (c.where == Refused::BoardPosition) port.Resume();
        Menu(MenuId::mnuRunFromFirstLine).Checked = -1;
    }
};

// Continue after the refused start: the rest of the diagonal alone, and the
// run's end; not line 3 again, nor a diagonal across the triangle.
TEST_P(ContinueAfterRefusedRunFromLine, GoesOnFromTheStoppedBlock) {
    const auto& [c, contouring] = GetParam();
    RunAndStopAfter(kTriangle, contouring, 12);
    if (HasFatalFailure()) return;
    const std::vector<int32_t> at = XYZ();
    ASSERT_GT(at[0], 0);
    ASSERT_LT(at[0], 2000);

    dialogs.Clear();
    size_t from = wire.size();
    Refuse(c);
    ASSERT_EQ(screen.runFromLine.shown.size(), 1u);
    if (c.firstText.empty()) {
        EXPECT_EQ(Texts(), std::vector<std::string>{});
    } else {
        ASSERT_FALSE(Texts().empty());
        EXPECT_EQ(Texts().front().rfind(c.firstText, 0), 0u) << Texts().front();
    }
    EXPECT_EQ(MovesSince(from), std::vector<std::string>{});
    EXPECT_EQ(XYZ(), at);
    ExpectBoardStaysPut();

    dialogs.Clear();
    from = wire.size();
    Choose("mnuRunCont");
    EXPECT_EQ(MovesSince(from), (std::vector<std::string>{"M" + std::to_string(-at[0]) + ",0," +
                                                          std::to_string(-at[1]) + ",0"}));
    ExpectEndOfProgram();
    EXPECT_EQ(XYZ(), (std::vector<int32_t>{0, 0, 0}));
    ExpectBoardStaysPut();
}

INSTANTIATE_TEST_SUITE_P(
    Stops, ContinueAfterRefusedRunFromLine,
    ::testing::Combine(
        ::testing::Values(
            RefusedFromLine{"CancelInTheRunFromLineWindow", "mnuRunAutoRun", Refused::RunFromLineWindow, ""},
            RefusedFromLine{"CancelAtTheSpindleCaution", "mnuRunAutoRun", Refused::SpindleCaution,
                            "Automatic Spindle Controller is active."},
            RefusedFromLine{"AWorkingCopyNotWritten", "mnuRunAutoRun", Refused::WorkingCopy, "Save2 ( )"},
            RefusedFromLine{"AWorkingCopyNotWrittenForAStep", "mnuRunStep", Refused::WorkingCopy, "Save2 ( )"},
            RefusedFromLine{"ABoardPositionNotConfirmed", "mnuRunAutoRun", Refused::BoardPosition,
                            "QB710 Communication Error."},
            RefusedFromLine{"ABoardPositionNotConfirmedForAStep", "mnuRunStep", Refused::BoardPosition,
                            "QB710 Communication Error."}),
        ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<RefusedFromLine, bool>>& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "" : "WithoutContouring");
    });

// A run stopped inside a subroutine file cannot be continued (the file is
// no longer in memory); a refused start between them leaves it so, rather
// than letting Continue run the main program on from the file's line.
class ContinueAfterARefusedStart : public MachineWindow {};

TEST_F(ContinueAfterARefusedStart, AfterAStopInAnotherFileStaysRefused) {
    folder.Write("SUB.CNC", "SUB\r\nG01 X1 Y0\r\nG01 X1 Y1\r\nM17\r\n");
    RunAndStopAfter({"G90 G20", "G01 X0.2 F120", "G25 #SUB", "G01 X0 Y0", "M02"}, true, 6);
    if (HasFatalFailure()) return;
    const std::vector<int32_t> at = XYZ();
    const std::string refused =
        "The run ended in file SUB.CNC, which is no longer in memory: Continue cannot resume there. Start the "
        "program again with Auto Run or Step.";

    gParams.ReturnToStartPrompt = -1;
    gInterp.ProgramTested = 0;
    dialogs.Clear();
    dialogs.Answer(vbNo);
    dialogs.Answer(vbNo);
    Choose("mnuRunAutoRun");
    EXPECT_EQ(Texts(), (std::vector<std::string>{kNotAtStart, kUntested}));

    dialogs.Clear();
    const size_t from = wire.size();
    Choose("mnuRunCont");
    EXPECT_EQ(Texts(), std::vector<std::string>{refused});
    EXPECT_EQ(MovesSince(from), std::vector<std::string>{});
    EXPECT_EQ(XYZ(), at);
    ExpectBoardStaysPut();
}

}  // namespace
}  // namespace qv::test
