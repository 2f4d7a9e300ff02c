// Subroutine and chained files in the real main window against the
// in-process board, with contouring on and off: a chain from inside a
// subroutine and an M17 after it, a program from the command line chaining
// to a file beside it, and calls and chains typed in Run > Interactive
// Command, which never write into the file they read in.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "app/display/state.h"
#include "app/interp/state.h"
#include "app/mainwin/startup.h"
#include "app/mainwin/state.h"
#include "app/program/program_store.h"
#include "tests/ui/machine_window_fixture.h"

namespace qv::test {
namespace {

// 2000 steps an inch; F600 reads as an inch a second.
std::string Text(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

class SubroutineFiles : public MachineWindow, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        MachineWindow::SetUp();
        gParams.UseContinuousContouring = GetParam() ? -1 : 0;
    }
};

std::string ContouringName(const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "Contouring" : "WithoutContouring";
}

// The subroutine #FINISH chains to NEXT.CNC: NEXT runs from its first line,
// the call left open as it is.
const std::vector<std::string> kChainInASubroutine = {"G90",     "G00 X0 Y0 Z0.5", "G25 #FINISH", "M02",
                                                      "#FINISH", "G01 X1 F600",    "G95 #NEXT",   "M17"};

TEST_P(SubroutineFiles, AChainFromInsideASubroutineRunsTheChainedFile) {
    folder.Write("NEXT.CNC", "G01 Y1 F600\r\nM02\r\n");
    Program(kChainInASubroutine);
    Choose("mnuRunAutoRun");
    EXPECT_EQ(MovesSince(0), (std::vector<std::string>{"M0,1000,0,0", "M2000,0,0,0", "M0,0,2000,0"}));
    ASSERT_EQ(Texts().size(), 1u) << Texts().front();
    EXPECT_EQ(Texts().front().rfind("End of Program.", 0), 0u) << Texts().front();
    ExpectBoardStaysPut();
}

// An M17 in the chained file would return to line 4 of a program no longer
// loaded: the run stops there with a message, and X3 after it is never cut.
TEST_P(SubroutineFiles, AnM17IntoTheProgramAChainReplacedStopsTheRun) {
    folder.Write("NEXT.CNC", "G01 Y1 F600\r\nM17\r\nG01 X3 F600\r\n");
    Program(kChainInASubroutine);
    Choose("mnuRunAutoRun");
    ASSERT_EQ(Texts().size(), 2u);
    EXPECT_EQ(Texts().front(),
              "Error: M17 Subroutine Return into a program no longer in memory: a G95 File Chain has replaced the "
              "program of its G25 Subroutine Call!");
    EXPECT_EQ(Texts().back().rfind("Program stopped.", 0), 0u) << Texts().back();
    for (const std::string& move : MovesSince(0)) EXPECT_NE(move, "M4000,0,0,0") << "X3 after the M17";
    EXPECT_LE(XYZ()[0], 2000);
    ExpectBoardStaysPut();
}

// Started with a program in a folder of its own, as ./run.sh PROGRAM does:
// its chained file is found beside it, as after File > Open.
TEST_P(SubroutineFiles, AProgramFromTheCommandLineChainsToAFileBesideIt) {
    std::filesystem::create_directories(folder.File("parts"));
    folder.Write("parts/PROG.CNC", "G90\r\nG01 X1 Y0 Z0 F600\r\nG95 #NEXT\r\n");
    folder.Write("parts/NEXT.CNC", "G01 Y1 F600\r\nM02\r\n");
    LoadCommandLineFile(folder.File("parts/PROG.CNC"));
    ASSERT_EQ(gInterp.CncFilePath, folder.File("parts/PROG.CNC"));
    // Answered for the test of the program, which is not the point here.
    gInterp.ProgramTested = 1;
    dialogs.Clear();
    Choose("mnuRunAutoRun");
    EXPECT_EQ(MovesSince(0), (std::vector<std::string>{"M2000,0,0,0", "M0,0,2000,0"}));
    ASSERT_EQ(Texts().size(), 1u) << Texts().front();
    EXPECT_EQ(Texts().front().rfind("End of Program.", 0), 0u) << Texts().front();
}

INSTANTIATE_TEST_SUITE_P(Chains, SubroutineFiles, ::testing::Bool(), ContouringName);

// The subroutine #A calls the file F1.CNC in the cnc folder on line 9, which
// calls F2.CNC beside it; F60 reads as a tenth of an inch a second, so 3 s
// into the motion the tool is on F2's line 3.
const std::vector<std::string> kFileCalledFromAFile = {"G90", "G00 X0 Y0 Z0", "G28 (N)=1", "G25 #A", "G01 X0 Y0 F600",
                                                       "M02", "#A",           "G01 X0.2 F600", "G25 #F1", "M17"};
// Line 4 chains to NEXT.CNC: 3 s into the motion the tool is on its line 2.
const std::vector<std::string> kChainedFile = {"G90", "G00 X0 Y0 Z0", "G01 X0.2 F600", "G95 #NEXT", "M02"};

enum class StopBy { Toolbar, KeyThenStopProgram };

struct StopInAFile {
    const char* name;
    const std::vector<std::string>* program;
    StopBy by;
    int line;  // the operator's line that left the program for the files
};

void PrintTo(const StopInAFile& c, std::ostream* os) { *os << c.name; }

class AStopInAFile : public MachineWindow, public ::testing::WithParamInterface<std::tuple<StopInAFile, bool>> {};

// The file's lines are gone once the run has ended: under the "Program
// stopped." box, as after OK, the Line # and the editor's selected line are
// the operator's G25 or G95 that led there, never the operator's line of the
// file's number.
TEST_P(AStopInAFile, ShowsTheOperatorsLineThatLeftForTheFiles) {
    const auto& [c, contouring] = GetParam();
    std::filesystem::create_directories(folder.File("cnc"));
    folder.Write("cnc/F1.CNC", "(F1)\r\nG25 #F2\r\nM17\r\n");
    folder.Write("cnc/F2.CNC", "(F2)\r\nG01 Y0.1 F600\r\nG01 X1 F60\r\nM17\r\n");
    folder.Write("NEXT.CNC", "G01 Y0.1 F600\r\nG01 X1 F60\r\nM02\r\n");
    gParams.UseContinuousContouring = contouring ? -1 : 0;
    Program(*c.program);
    struct Shown {
        std::string line, selected;
    };
    std::optional<Shown> underTheBox;
    dialogs.onMessage = [&](const RecordedBox& box) {
        if (box.text.rfind("Program stopped.", 0) == 0) underTheBox = Shown{gDisplay.lblLineStat, screen.editor.SelText()};
    };
    if (c.by == StopBy::KeyThenStopProgram) screen.keyPause.Script({RecordingKeyPauseView::Act::Stop});
    const std::function<bool()> moved = MovedFor(3);
    bool stopped = false;
    const StopBy by = c.by;
    clock.OnPump([&] {
        if (stopped || !moved()) return;
        stopped = true;
        if (by == StopBy::Toolbar) Choose("Toolbar1.Buttons(15)");
        else PressSpace();
    });
    Choose("mnuRunAutoRun");
    clock.OnPump(nullptr);
    dialogs.onMessage = nullptr;
    ASSERT_TRUE(stopped);
    ASSERT_TRUE(underTheBox.has_value()) << "no \"Program stopped.\" box";
    EXPECT_GT(Counter(sim::kX), 600) << "stopped on the file's X1, past X0.3";
    const std::string number = std::to_string(c.line);
    const std::string& own = (*c.program)[static_cast<size_t>(c.line - 1)];
    EXPECT_EQ(underTheBox->line, number) << "under the box";
    EXPECT_EQ(underTheBox->selected, own) << "under the box";
    EXPECT_EQ(gDisplay.lblLineStat, number) << "after OK";
    EXPECT_EQ(screen.editor.SelText(), own) << "after OK";
    ExpectBoardStaysPut();
}

INSTANTIATE_TEST_SUITE_P(
    Ends, AStopInAFile,
    ::testing::Combine(
        ::testing::Values(StopInAFile{"InAFileCalledFromAFile", &kFileCalledFromAFile, StopBy::Toolbar, 9},
                          StopInAFile{"InAFileCalledFromAFileByAKey", &kFileCalledFromAFile,
                                      StopBy::KeyThenStopProgram, 9},
                          StopInAFile{"InAChainedFile", &kChainedFile, StopBy::Toolbar, 4}),
        ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<StopInAFile, bool>>& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "" : "WithoutContouring");
    });

// Blocks typed one after the other in Run > Interactive Command, then Cancel.
struct Typed {
    const char* name;
    std::vector<std::string> blocks;
};

void PrintTo(const Typed& c, std::ostream* os) { *os << c.name; }

class TypedCallsAndChains : public MachineWindow, public ::testing::WithParamInterface<std::tuple<Typed, bool>> {};

// Whatever was typed, the blocks go into the operator's program, its file
// and its name; the subroutine and the chained file stay as they were, and
// once the window is closed the program's own lines are the ones a run cuts
// (X0.5 Y0, not NEXT's X3) and Save writes.
TEST_P(TypedCallsAndChains, NeverWriteIntoAnotherFile) {
    const auto& [c, contouring] = GetParam();
    gParams.UseContinuousContouring = contouring ? -1 : 0;
    const std::vector<std::string> program = {"G90", "G01 X0.5 Y0 Z0 F600", "M02"};
    const std::string subf = "G01 X0.1 F100\r\nM17\r\n", next = "G01 X3 F600\r\nM02\r\n";
    folder.Write("SUBF.CNC", subf);
    folder.Write("NEXT.CNC", next);
    Program(program);
    ASSERT_TRUE(Save2(1));  // the program in its file and in the store, as loaded
    for (const std::string& block : c.blocks)
        screen.interactiveCommand.Script({{InteractiveAct::Type, block}, {InteractiveAct::Accept}});
    screen.interactiveCommand.Script({{InteractiveAct::Cancel}});
    Choose("mnuRunInterCmd");
    ASSERT_EQ(screen.interactiveCommand.PendingActs(), 0u);

    std::vector<std::string> typed = program;
    typed.insert(typed.end(), c.blocks.begin(), c.blocks.end());
    const std::string text = Text(typed);
    EXPECT_EQ(folder.Read("PART.CNC"), text);
    EXPECT_EQ(screen.editor.Text(), text);
    EXPECT_EQ(folder.Read("SUBF.CNC"), subf);
    EXPECT_EQ(folder.Read("NEXT.CNC"), next);
    EXPECT_EQ(gInterp.CncFilePath, folder.File("PART.CNC"));
    EXPECT_EQ(gInterp.ProgTitle, "PART.CNC");
    EXPECT_EQ(gMainWin.lblGcodeFile, "PART.CNC");
    ASSERT_GE(gInterp.ProgLineCount, static_cast<int32_t>(program.size()));
    for (size_t i = 0; i < program.size(); ++i)
        EXPECT_EQ(gInterp.ProgLines[static_cast<int32_t>(i + 1)], program[i]) << "store line " << i + 1;

    // Answered for the typed blocks' edit, which is not the point here.
    gInterp.ProgramTested = 1;
    dialogs.Clear();
    Choose("mnuRunAutoRun");
    EXPECT_EQ(XYZ(), (std::vector<int32_t>{1000, 0, 0}));
    ASSERT_EQ(Texts().size(), 1u) << Texts().front();
    EXPECT_EQ(Texts().front().rfind("End of Program.", 0), 0u) << Texts().front();
    EXPECT_EQ(gInterp.ProgTitle, "PART.CNC");
    EXPECT_EQ(gMainWin.lblGcodeFile, "PART.CNC");
    EXPECT_EQ(screen.editor.Text(), text);

    Choose("mnuFileSave");
    EXPECT_EQ(folder.Read("PART.CNC"), text);
    EXPECT_EQ(folder.Read("SUBF.CNC"), subf);
    EXPECT_EQ(folder.Read("NEXT.CNC"), next);
    ExpectBoardStaysPut();
}

INSTANTIATE_TEST_SUITE_P(
    Typed, TypedCallsAndChains,
    ::testing::Combine(
        ::testing::Values(
            // The next block goes to the program, not into SUBF.CNC.
            Typed{"ACallAndABlockAfterIt", {"G25 #SUBF", "G01 Y0.2 F100"}},
            // Accepted again: the call goes to the program a second time.
            Typed{"TheSameCallTwice", {"G25 #SUBF", "G25 #SUBF"}},
            // Returned from: the return and the block after it too.
            Typed{"ACallItsReturnAndABlockAfterIt", {"G25 #SUBF", "M17", "G01 Y0.2 F100"}},
            // Chained: neither the block after it, nor the next run or
            // save, goes into NEXT.CNC or takes its name.
            Typed{"AChainAndABlockAfterIt", {"G95 #NEXT", "G01 Y0.2 F100"}}),
        ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<Typed, bool>>& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "" : "WithoutContouring");
    });

}  // namespace
}  // namespace qv::test
