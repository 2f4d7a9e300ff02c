#include "app/interp/subroutines.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/interp/state.h"
#include "app/mainwin/state.h"
#include "platform/dialogs.h"
#include "tests/interp/cycle_fixture.h"

namespace qv::test {
namespace {

using MoveList = std::vector<std::string>;

class SubroutineTest : public CycleRunTest {
protected:
    SubroutineTest() { std::filesystem::create_directories(folder_.File("cnc")); }

    // A program file of `lines`, each ended by CR LF.
    void File(const std::string& name, const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines) text += line + "\r\n";
        folder_.Write(name, text);
    }

    // The messages shown, without the end-of-run report.
    std::vector<std::string> Refusals() const {
        std::vector<std::string> out;
        for (const std::string& text : Texts())
            if (text.rfind("End of Program.", 0) != 0 && text.rfind("Program stopped.", 0) != 0) out.push_back(text);
        return out;
    }

    std::vector<std::string> StoredLines() const {
        std::vector<std::string> lines;
        for (int32_t i = 1; i <= gInterp.ProgLineCount; ++i) lines.emplace_back(gInterp.ProgLines[i]);
        return lines;
    }
};

TEST_F(SubroutineTest, ALabelCallReturnsAfterItsBlockWithTheCallersModes) {
    Program({"G00 X0 Y0 Z0", "G75", "G25 #DRILL", "G00 X5 Y5", "M02", "#DRILL", "G91", "G18", "G74", "G00 X1",
             "M17"});
    Run();
    // Back in absolute mode after the return: X5, not 6.
    EXPECT_EQ(Moves(), (MoveList{"G0 X1 Y0 Z0", "G0 X5 Y5 Z0"}));
    EXPECT_EQ(gInterp.IncrementalMode, 0);
    EXPECT_EQ(gInterp.Plane, 1);
    EXPECT_EQ(gInterp.ArcCenterMode, 1);
    EXPECT_EQ(gInterp.CurLine, 5);
    EXPECT_TRUE(Refusals().empty());
}

TEST_F(SubroutineTest, ARepeatedCallRunsItsSubroutineLTimes) {
    Program({"G00 X0 Y0 Z0", "G91", "G25 #STEP L3", "M02", "#STEP", "G00 X1", "M17"});
    Run();
    EXPECT_EQ(Moves(), (MoveList{"G0 X1 Y0 Z0", "G0 X2 Y0 Z0", "G0 X3 Y0 Z0"}));
}

// A label missing from the program names a file: the cnc folder first, then
// the program folder, then the folder of the current program; the file runs
// from its second line and M17 brings the caller's program back.
TEST_F(SubroutineTest, ASubroutineFileRunsFromItsSecondLineAndReturns) {
    File("cnc/SLOT.CNC", {"G00 X9", "G00 X2", "M17"});
    File("SLOT.CNC", {"SLOT", "G00 X7", "M17"});
    File("FACE.CNC", {"FACE", "G00 X4", "M17"});
    std::filesystem::create_directories(folder_.File("parts"));
    File("parts/SIDE.cnc", {"SIDE", "G00 X6", "M17"});
    gMainWin.CncFolder = folder_.File("parts");
    Program({"G00 X0 Y0 Z0", "G25 #slot", "G00 Y3", "G25 #FACE", "G25 #SIDE"});
    Run();
    EXPECT_EQ(Moves(), (MoveList{"G0 X2 Y0 Z0", "G0 X2 Y3 Z0", "G0 X4 Y3 Z0", "G0 X6 Y3 Z0"}));
    EXPECT_TRUE(Refusals().empty());
    EXPECT_EQ(StoredLines(), (std::vector<std::string>{"G00 X0 Y0 Z0", "G25 #slot", "G00 Y3", "G25 #FACE",
                                                       "G25 #SIDE"}));
    EXPECT_EQ(screen_.editor.Text(), "G00 X0 Y0 Z0\r\nG25 #slot\r\nG00 Y3\r\nG25 #FACE\r\nG25 #SIDE\r\n");
    EXPECT_EQ(gInterp.InSubroutineFile, 0);
    EXPECT_EQ(gInterp.CncFilePath, folder_.File("PART.CNC"));
    EXPECT_FALSE(std::filesystem::exists(folder_.File("work.tmp")));
}

TEST_F(SubroutineTest, AFileAndLabelCallJumpsToTheLabelInTheFile) {
    File("CHRSET.CNC", {"CHARACTERS", "#A", "G00 X1", "M17", "#B", "G00 X2", "M17"});
    Program({"G00 X0 Y0 Z0", "G25 #CHRSET.B", "G25 #CHRSET.A", "G00 Y1"});
    Run();
    EXPECT_EQ(Moves(), (MoveList{"G0 X2 Y0 Z0", "G0 X1 Y0 Z0", "G0 X1 Y1 Z0"}));
    EXPECT_TRUE(Refusals().empty());
}

// Calls made from inside a subroutine file, to a label of that file and to
// another file, each come back to the line after their own call.
TEST_F(SubroutineTest, CallsInsideASubroutineFileReturnToTheirCaller) {
    File("SUBA.CNC", {"SUBA", "G00 X1", "G25 #INNER", "G00 X3", "G25 #SUBB", "G00 X5", "M17", "#INNER", "G00 X2",
                      "M17"});
    File("SUBB.CNC", {"SUBB", "G00 X4", "G25 #SUBC", "M17"});
    File("SUBC.CNC", {"SUBC", "G00 Y1", "M17"});
    Program({"G00 X0 Y0 Z0", "G25 #SUBA", "G00 Y9", "M02"});
    Run();
    EXPECT_EQ(Moves(), (MoveList{"G0 X1 Y0 Z0", "G0 X2 Y0 Z0", "G0 X3 Y0 Z0", "G0 X4 Y0 Z0", "G0 X4 Y1 Z0",
                              "G0 X5 Y1 Z0", "G0 X5 Y9 Z0"}));
    EXPECT_TRUE(Refusals().empty());
    EXPECT_EQ(gInterp.CurLine, 4);
    EXPECT_EQ(gInterp.SubDepth, 0);
}

// Returning from a file brings the caller's store back as it was: a
// variable the program's meta line defined is not defined again.
TEST_F(SubroutineTest, AReturnDoesNotReadTheCallersMetaLinesAgain) {
    File("STEP.CNC", {"STEP", "G00 X(N)", "M17"});
    Program({"/*  {DEFVAR}:  N, 0", "G00 X0 Y0 Z0", "#LOOP", "G28 (N)=[(N)+1]", "G25 #STEP", "G26 [(N)<3] #LOOP"});
    StopDuringMove(10);  // an endless loop would end here
    Run();
    EXPECT_EQ(Moves(), (MoveList{"G0 X1 Y0 Z0", "G0 X2 Y0 Z0", "G0 X3 Y0 Z0"}));
}

TEST_F(SubroutineTest, ARunEndingInsideASubroutineFileLeavesTheMainProgram) {
    File("SUBA.CNC", {"SUBA", "G00 X1", "M02"});
    Program({"G00 X0 Y0 Z0", "G25 #SUBA", "G00 Y9"});
    Run();
    EXPECT_EQ(Moves(), (MoveList{"G0 X1 Y0 Z0"}));
    EXPECT_EQ(StoredLines(), (std::vector<std::string>{"G00 X0 Y0 Z0", "G25 #SUBA", "G00 Y9"}));
    EXPECT_EQ(screen_.editor.Text(), "G00 X0 Y0 Z0\r\nG25 #SUBA\r\nG00 Y9\r\n");
    EXPECT_EQ(gInterp.InSubroutineFile, 0);
    EXPECT_TRUE(gInterp.SavedStores.empty());
    EXPECT_EQ(gInterp.CncFilePath, folder_.File("PART.CNC"));
}

// Labels L1..L`depth`, each calling the next.
std::vector<std::string> NestedCalls(int depth) {
    std::vector<std::string> lines{"G00 X0 Y0 Z0", "G25 #L1", "G00 Y9", "M02"};
    for (int i = 1; i <= depth; ++i) {
        lines.push_back("#L" + std::to_string(i));
        lines.push_back("G00 X" + std::to_string(i));
        if (i < depth) lines.push_back("G25 #L" + std::to_string(i + 1));
        lines.push_back("M17");
    }
    return lines;
}

TEST_F(SubroutineTest, FiveNestedCallsWorkTheSixthIsRefused) {
    Program(NestedCalls(5));
    Run();
    EXPECT_EQ(Moves(), (MoveList{"G0 X1 Y0 Z0", "G0 X2 Y0 Z0", "G0 X3 Y0 Z0", "G0 X4 Y0 Z0", "G0 X5 Y0 Z0",
                              "G0 X5 Y9 Z0"}));
    EXPECT_TRUE(Refusals().empty());

    Restart();
    Program(NestedCalls(6));
    Run();
    // The refused call goes nowhere.
    EXPECT_EQ(Moves(), (MoveList{"G0 X1 Y0 Z0", "G0 X2 Y0 Z0", "G0 X3 Y0 Z0", "G0 X4 Y0 Z0", "G0 X5 Y0 Z0"}));
    EXPECT_EQ(Refusals(), std::vector<std::string>{"Error: Subs nested too deep!"});
    EXPECT_EQ(gInterp.ProgramRunning, 0);
}

// Each refusal: its message (exclamation, OK, "System Message"), the run
// ends, and the block after it does not run.
TEST_F(SubroutineTest, RefusedCallsAndChains) {
    const struct {
        std::vector<std::string> program;
        const char* message;
    } cases[] = {
        {{"M17"}, "Error: M17 Subroutine Return without G25 Subroutine Call!"},
        {{"G25 SUB"}, "# operator not found in subroutine call"},
        {{"G25 # X1"}, "Label name missing after # in subroutine call"},
        {{"G25 #SLOT"}, "Subroutine #SLOT and subroutine file: SLOT.CNC not found"},
        {{"G25 #DRILL_2"}, "Subroutine #DRILL_2 and subroutine file: DRILL.CNC not found"},
        {{"G25 #CHRSET.C"}, "Subroutine #C not found in subroutine file: CHRSET.CNC"},
        {{"G25 #CHRSET."}, "Subroutine # not found in subroutine file: CHRSET.CNC"},
        {{"G95 NEXT"}, "# operator not found in file name."},
        {{"G95 #NEXT"}, "File NEXT.CNC not found"},
        // The chain is made; the M17 in the chained file would return into
        // the program it replaced.
        {{"G25 #SUB", "M02", "#SUB", "G95 #RET"},
         "Error: M17 Subroutine Return into a program no longer in memory: a G95 File Chain has replaced the "
         "program of its G25 Subroutine Call!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program[0]);
        Restart();
        File("CHRSET.CNC", {"CHARACTERS", "#A", "G00 X1", "M17"});
        File("RET.CNC", {"M17", "G00 X9"});
        File("PART.CNC", {"G00 X0 Y0 Z0"});
        std::vector<std::string> lines{"G00 X0 Y0 Z0"};
        lines.insert(lines.end(), c.program.begin(), c.program.end());
        lines.push_back("G00 X8");
        Program(lines);
        Run();
        EXPECT_EQ(Refusals(), std::vector<std::string>{c.message});
        ASSERT_FALSE(dialogs_.Messages().empty());
        EXPECT_EQ(dialogs_.Messages()[0].style, vbExclamation);
        EXPECT_EQ(dialogs_.Messages()[0].title, kSystemMessage);
        EXPECT_TRUE(Moves().empty()) << Moves()[0];
        EXPECT_EQ(gInterp.ProgramRunning, 0);
        EXPECT_EQ(StoredLines(), lines);
    }
}

// A chained program replaces the one running from its first line; when the
// run ends the program the run started with is back, under its own name.
TEST_F(SubroutineTest, AChainedProgramRunsFromItsFirstLineAndTheRunsOwnComesBack) {
    std::filesystem::create_directories(folder_.File("parts"));
    File("parts/NEXT.CNC", {"G00 X3", "G95 #LAST"});
    File("LAST.CNC", {"G00 Y3"});
    gMainWin.CncFolder = folder_.File("parts");
    Program({"G00 X0 Y0 Z0", "G95 #NEXT", "G00 X9"});
    Run();
    EXPECT_EQ(Moves(), (MoveList{"G0 X3 Y0 Z0", "G0 X3 Y3 Z0"}));
    EXPECT_TRUE(Refusals().empty());
    EXPECT_EQ(StoredLines(), (std::vector<std::string>{"G00 X0 Y0 Z0", "G95 #NEXT", "G00 X9"}));
    EXPECT_EQ(screen_.editor.Text(), "G00 X0 Y0 Z0\r\nG95 #NEXT\r\nG00 X9\r\n");
    EXPECT_EQ(gInterp.CncFilePath, folder_.File("PART.CNC"));
    EXPECT_EQ(gInterp.ProgTitle, "PART.CNC");
}

// A subroutine or chained file is part of the run's program: its header
// digit or "{TESTED}" line says nothing about whether the operator's program
// was tested. (The run is stopped inside the file, so that its end does not
// mark the program tested either.)
TEST_F(SubroutineTest, AFileLoadedDuringTheRunLeavesTheTestedMark) {
    using Act = RecordingKeyPauseView::Act;
    const struct {
        const char* call;
        const char* file;
        int16_t tested;  // before the run, and after it
    } cases[] = {
        {"G25 #SUB", "SUB\r\n/*  {TESTED}:  YES\r\nG00 X1\r\nM17\r\n", 0},
        {"G25 #SUB", "SUB\r\n/*  {TESTED}:  NO\r\nG00 X1\r\nM17\r\n", 1},
        {"G95 #SUB", "3\r\nG00 X1\r\nG00 X2\r\n", 0},
        {"G95 #SUB", "2\r\nG00 X1\r\nG00 X2\r\n", 1},
        {"G95 #SUB", "/*  {TESTED}:  YES\r\nG00 X1\r\nG00 X2\r\n", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.call) + ": " + c.file);
        Restart();
        folder_.Write("SUB.CNC", c.file);
        Program({"G00 X0 Y0 Z0", c.call, "G00 X9"});
        gInterp.ProgramTested = c.tested;
        // Stopped at the pause before the file's second line.
        gInterp.SingleStep = 1;
        screen_.keyPause.Script({Act::Step, Act::Stop});
        Run();
        ASSERT_EQ(screen_.keyPause.PendingActs(), 0u);
        EXPECT_EQ(gInterp.ProgramTested, c.tested);
    }
}

// A chain loop, through two files or back to the run's own program, runs
// until Stop, like an M99 loop: Stop ends it during its move, and the loop
// holds no more at its twentieth chain than at its first (the run's own
// program is put aside once, each chain only replaces the store).
TEST_F(SubroutineTest, AChainLoopRunsUntilStoppedAndHoldsNoGrowingState) {
    File("NEXT.CNC", {"G00 X1", "G95 #OTHER"});
    File("OTHER.CNC", {"G00 Y1", "G95 #NEXT"});
    const std::vector<std::string> programs[] = {
        {"G00 X0 Y0 Z0", "G91", "G95 #NEXT"},
        {"G00 X0 Y0 Z0", "G95 #PART"},  // PART.CNC, the run's own file, chaining to itself
    };
    for (const std::vector<std::string>& program : programs) {
        SCOPED_TRACE(program.back());
        Restart();
        File("PART.CNC", {"G91", "G00 X1", "G00 Y1", "G95 #PART"});
        std::vector<size_t> saved, subDepth;
        std::vector<int32_t> bound;
        OnEachMove([&] {
            saved.push_back(gInterp.SavedStores.size());
            bound.push_back(gInterp.ProgLinesBound);
            subDepth.push_back(static_cast<size_t>(gInterp.SubDepth));
        });
        StopDuringMove(40);
        Program(program);
        Run();
        const MoveList moves = Moves();
        ASSERT_EQ(moves.size(), 40u);  // nothing after the stop
        EXPECT_EQ(moves[38], "G0 X20 Y19 Z0");
        EXPECT_EQ(moves[39], "G0 X20 Y20 Z0");
        EXPECT_TRUE(Refusals().empty());
        EXPECT_EQ(gInterp.ProgramRunning, 0);
        // From the first chain on, the same one store put aside and a store
        // of the same size.
        ASSERT_EQ(saved.size(), 41u);
        EXPECT_EQ(std::vector<size_t>(saved.begin() + 1, saved.end()), std::vector<size_t>(40, 1u));
        EXPECT_EQ(*std::max_element(bound.begin() + 1, bound.end()), bound[1]);
        EXPECT_EQ(*std::max_element(subDepth.begin(), subDepth.end()), 0u);
        // The run's own program is back, in the store and in the editor.
        EXPECT_EQ(StoredLines(), program);
        EXPECT_TRUE(gInterp.SavedStores.empty());
        EXPECT_EQ(gInterp.CncFilePath, folder_.File("PART.CNC"));
    }
}

TEST(CleanSubFileNameTest, LabelNamesBecomeFileNames) {
    const struct {
        const char* name;
        const char* ext;
        const char* file;
        const char* folder;
    } cases[] = {
        {"PART_2", ".CNC", "PART.CNC", ""},
        {"CHRSET.A", ".CNC", "CHRSET.CNC", ""},
        {"  slot ", ".CNC", "slot.CNC", ""},
        {"SUB-1", ".CNC", "SUB-1.CNC", ""},
        {"A&B", ".CNC", "A&B.CNC", ""},
        {"..\\X", ".CNC", "X.CNC", "..\\"},
        {"C:PART", ".CNC", "PART.CNC", "C:"},
        {"C:\\CNC\\PART", ".CNC", "PART.CNC", "C:\\CNC\\"},
        {"A/B", ".CNC", "A.CNC", ""},
        {"PART.TXT", "CNC", "PART.TXT", ""},  // without the dot the name keeps its own extension
        {"PART", "CNC", "PART.CNC", ""},
    };
    for (const auto& c : cases) {
        std::string folder = "old";
        EXPECT_EQ(CleanSubFileName(folder, c.name, c.ext), c.file) << c.name;
        EXPECT_EQ(folder, c.folder) << c.name;
    }
}

}  // namespace
}  // namespace qv::test
