#include "app/interp/run_loop.h"

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/config/run_statistics.h"
#include "app/mainwin/state.h"
#include "app/program/program_loader.h"
#include "app/program/run_state.h"
#include "app/vb/vb.h"
#include "platform/dialogs.h"
#include "platform/text_file.h"
#include "tests/interp/run_fixture.h"

namespace qv::test {
namespace {

using Act = RecordingKeyPauseView::Act;

// The end box of a graphic run: "End of Program.", or "Program stopped."
// for a run the operator stopped.
std::string EstimateReport(const std::string& head = "End of Program.") {
    return head + "\r\n\r\nEstimated Running Time:  " +
           FormatElapsedTime(vb::CLng(gInterp.EstRunTime).value);
}

TEST_F(RunTest, ThreeLinesWithoutM02RunToTheEndAndReport) {
    Program({"G00 X1 Y1", "G01 X2 F60", "Y3"});
    Run();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Line 0 0 1 1 65280", "Line 1 1 2 1 65280",
                                                 "Line 2 1 2 3 65280"}));
    EXPECT_GT(gInterp.EstRunTime, 0);
    EXPECT_EQ(Texts(), std::vector<std::string>{EstimateReport()});
    EXPECT_EQ(dialogs_.Messages()[0].style, vbOKOnly);
    EXPECT_EQ(dialogs_.Messages()[0].title, kSystemMessage);
    EXPECT_EQ(gInterp.CurLine, 4);
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    EXPECT_EQ(gInterp.ProgramTested, 1);
    EXPECT_EQ(gInterp.MCode, 0);
    // The working copy stays; the editor shows the program again, not the
    // line window; the program keeps its own name.
    EXPECT_EQ(folder_.Read("Autorun.tmp"), "G00 X1 Y1\r\nG01 X2 F60\r\nY3\r\n");
    EXPECT_EQ(screen_.editor.Text(), "G00 X1 Y1\r\nG01 X2 F60\r\nY3\r\n");
    EXPECT_EQ(gInterp.CncFilePath, folder_.File("PART.CNC"));
    EXPECT_EQ(gInterp.ProgTitle, "PART.CNC");
    EXPECT_EQ(gMainWin.lblGcodeFile, "PART.CNC");
    EXPECT_EQ(gDisplay.sbStatusBarPanels[2], "STATUS: Idle");
    EXPECT_FALSE(RunShownAsRunning());
}

// The run executes what the editor shows: when the working copy cannot be
// written, the store still holds the program run before, and nothing runs.
TEST_F(RunTest, AWorkingCopyThatCannotBeWrittenRunsNothing) {
    Program({"G00 X1"});
    Run();
    ASSERT_EQ(Lines().size(), 1u);
    std::filesystem::remove(folder_.File("Autorun.tmp"));
    std::filesystem::create_directory(folder_.File("Autorun.tmp"));
    Program({"G00 X5 Y5"});
    dialogs_.Clear();
    Run();
    EXPECT_EQ(Lines().size(), 1u);
    ASSERT_FALSE(Texts().empty());
    EXPECT_NE(Texts()[0].find("Save2 ( )"), std::string::npos);
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    EXPECT_EQ(gInterp.CncFilePath, folder_.File("PART.CNC"));
    EXPECT_EQ(gInterp.ProgTitle, "PART.CNC");
}

// A run always writes the editor's text as its working copy, but reads it
// back into the store only when that would change something: a program
// loaded as it stands keeps its store; any other runs what the editor shows.
TEST_F(RunTest, TheWorkingCopyIsReadBackOnlyWhenThatChangesSomething) {
    const std::string plain = "G00 X1 Y1\r\nG01 X2 F60\r\n";
    struct Case {
        const char* reason;
        std::string file, edit;
        bool kept;
    } cases[] = {
        {"loaded as it stands and unchanged", plain, "", true},
        {"edited after the load: the run takes the new text", plain, "G00 X3 Y1\r\n", false},
        {"LF line ends: the working copy has CR LF", "G00 X1 Y1\nG01 X2 F60\n", "", false},
        {"a header the editor does not show", "3\r\n" + plain, "", false},
        {"a meta line, applied again by every load", "/*  {defvar}:  depth, 2\r\n" + plain, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        folder_.Write("PART.CNC", c.file);
        gInterp.CncFilePath = folder_.File("PART.CNC");
        int16_t skipEditor = 0;
        load2(skipEditor);
        if (!c.edit.empty()) screen_.editor.SetText(c.edit);
        const std::string shown = screen_.editor.Text();
        const char* storeBefore = gInterp.ProgLines[1].data();
        screen_.canvas.ClearCalls();
        Run();
        // A reload may well get the same memory again: only the kept store is told by it.
        if (c.kept) { EXPECT_EQ(gInterp.ProgLines[1].data(), storeBefore); }
        EXPECT_EQ(folder_.Read("Autorun.tmp"), WithCrLfLineEnds(shown));
        EXPECT_EQ(Lines().size(), c.edit.empty() ? 2u : 1u);
        EXPECT_EQ(gInterp.CurLine, gInterp.ProgLineCount + 1);
        ResetProgramState();
        UseExampleRun();
    }
}

TEST_F(RunTest, AGraphicRunWithoutMovesEndsWithoutAMessage) {
    Program({"G90", "G17", "M02", "G00 X5"});
    Run();
    EXPECT_TRUE(dialogs_.Messages().empty());
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(gInterp.CurLine, 3);  // M02 ends the run on its own line
}

TEST_F(RunTest, EmptyStoreIsRefused) {
    Run();
    EXPECT_EQ(Texts(), std::vector<std::string>{"No program in memory! You must load or enter a program first!"});
    EXPECT_EQ(dialogs_.Messages()[0].style, vbExclamation);
    EXPECT_EQ(gInterp.ProgramRunning, 0);
}

TEST_F(RunTest, ARepeatedBlockRunsItsCountAndShowsThePass) {
    std::vector<std::string> passes;
    clock_.OnPump([&] {
        if (passes.empty() || passes.back() != gDisplay.lblLoopStat) passes.push_back(gDisplay.lblLoopStat);
    });
    Program({"G91", "G01 L3 X1 F60", "G00 Y1"});
    Run();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Line 0 0 1 0 65280", "Line 1 0 2 0 65280",
                                                 "Line 2 0 3 0 65280", "Line 3 0 3 1 65280"}));
    const std::vector<std::string> expected = {"1", "2", "3", "0"};
    EXPECT_NE(std::search(passes.begin(), passes.end(), expected.begin(), expected.end()), passes.end());
    EXPECT_EQ(gInterp.BlockRepeatTotal, 0);
}

TEST_F(RunTest, LabelsAndBranchesAndAVariable) {
    Program({"G28 (N)=0", "#LOOP", "G28 (N)=[(N)+1]", "G00 X(N)", "G26 [(N)<3] #LOOP", "G27 #END", "G00 Y9",
             "#END", "G00 Y1"});
    Run();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Line 0 0 1 0 65280", "Line 1 0 2 0 65280", "Line 2 0 3 0 65280",
                                                 "Line 3 0 3 1 65280"}));
    EXPECT_EQ(gInterp.CncVarNames[1], "N");
    EXPECT_EQ(gInterp.CncVarValues[1], 3);
}

TEST_F(RunTest, StepModePausesFromTheSecondLineButNotBeforeASlashLine) {
    Program({"G00 X1", "/ a note", "G00 X2", "G00 X3"});
    gInterp.SingleStep = 1;
    gInterp.KeyPauseOption2 = -1;
    screen_.keyPause.Script({Act::Step, Act::Step});
    Run();
    EXPECT_EQ(screen_.keyPause.shown.size(), 2u);  // before lines 3 and 4
    EXPECT_EQ(Lines().size(), 3u);
}

// After Stop in the pause the line is not carried out.
TEST_F(RunTest, StopInTheStepPauseRunsNoMoreLines) {
    Program({"G00 X1", "G00 X2", "G00 X3"});
    gInterp.SingleStep = 1;
    screen_.keyPause.Script({Act::Stop});
    Run();
    EXPECT_EQ(Lines(), std::vector<std::string>{"Line 0 0 1 0 65280"});
    EXPECT_EQ(gInterp.CurLine, 2);
    EXPECT_EQ(gInterp.gProgramCancelled, 0);  // cleared on the way out
    EXPECT_EQ(Texts(), std::vector<std::string>{EstimateReport("Program stopped.")});
}

TEST_F(RunTest, SyntaxCheckStopRunsNoMoreLines) {
    gDisplay.mnuRunCheckSyntax = -1;
    Program({"G00 X1", "G00 X2 5", "G00 X3"});
    syntaxWindow_.Answer(7);
    Run();
    ASSERT_EQ(syntaxWindow_.Shows().size(), 1u);
    EXPECT_EQ(syntaxWindow_.Shows()[0].message,
              "Line #:  2\r\nG00 X2 5\r\n\r\nA Parameter (A-Z) was expected.  Found \"5 \".\r\n");
    EXPECT_EQ(Lines().size(), 1u);
}

// A label loop without an exit ends when the operator stops the run, which
// did not reach its end.
TEST_F(RunTest, AnEndlessLabelLoopEndsAtTheStopRequest) {
    Program({"G91", "#LOOP", "G00 X1", "G27 #LOOP"});
    clock_.OnPump([&] {
        if (screen_.canvas.CallsOf("Line").size() >= 50) gInterp.ProgramRunning = 0;  // the Stop button
    });
    Run();
    EXPECT_GE(Lines().size(), 50u);
    EXPECT_LE(Lines().size(), 51u);
    EXPECT_EQ(Texts(), std::vector<std::string>{EstimateReport("Program stopped.")});
}

TEST_F(RunTest, UnknownWordsAndBadLabelsEndClearly) {
    Program({"G99 X7", "M77", "G00 X1", "G27 #NOWHERE", "G00 X2"});
    Run();
    EXPECT_EQ(Lines(), std::vector<std::string>{"Line 0 0 1 0 65280"});
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Label #NOWHERE not found!", EstimateReport("Program stopped.")}));
}

// A simulation that an error ended before the program's end has not tested
// the lines after it: it is reported as stopped and the program stays
// untested, so a machine run still asks. Only the end of the program (M02,
// or past the last line) marks it tested.
TEST_F(RunTest, OnlyARunToItsEndTestsTheProgram) {
    const struct {
        const char* how;
        std::vector<std::string> program;
        const char* head;
        int16_t tested;
    } cases[] = {
        {"M02", {"G90", "G00 X0", "M03", "M08", "G01 X0.1 F60", "G01 X0.2", "M02"}, "End of Program.", 1},
        {"past the last line", {"G90", "G00 X0", "G01 X0.1 F60", "G01 X0.2"}, "End of Program.", 1},
        {"an M word without its number", {"G90", "G00 X0", "M03", "M08", "G01 X0.1 F60", "M", "G01 X0.2", "M02"},
         "Program stopped.", 0},
        {"a variable assignment without its \"(\"", {"G90", "G00 X0", "G01 X0.1 F60", "G28 N=1", "G01 X0.2", "M02"},
         "Program stopped.", 0},
        {"a return with no call", {"G90", "G00 X0", "G01 X0.1 F60", "M17", "G01 X0.2", "M02"}, "Program stopped.", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        dialogs_.Clear();
        gInterp.ProgramTested = 0;
        Program(c.program);
        Run();
        const std::vector<std::string> texts = Texts();
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.back(), EstimateReport(c.head));
        EXPECT_EQ(gInterp.ProgramTested, c.tested);
        EXPECT_EQ(gInterp.gProgramCancelled, 0);  // cleared on the way out
    }
}

// Random bytes, a 100,000-character line: each ends with a result or a clear
// message, never a crash or a hang (a label loop in the noise ends at Stop).
TEST_F(RunTest, BadInputEndsTheRun) {
    std::mt19937 random(11);
    std::string noise;
    for (int i = 0; i < 4000; ++i) noise += static_cast<char>(random() % 256);
    int pumps = 0;
    clock_.OnPump([&] {
        if (++pumps > 2000000) gInterp.ProgramRunning = 0;
    });
    screen_.editor.SetText(noise);
    Run();
    EXPECT_EQ(gInterp.ProgramRunning, 0);

    Program({"G00 X1", "G01 X" + std::string(100000, '9') + " F60", "G00 Y(" + std::string(100000, 'A') + ")",
             std::string(100000, '#'), "G00 X2"});
    dialogs_.Clear();
    Run();
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    // The number too large for any range is an overflow, not a move to 0.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Line 0 0 1 0 65280", "Line 1 0 1 0 65280", "Line 1 0 1 0 65280",
                                                 "Line 1 0 2 0 65280"}));
    ASSERT_GE(dialogs_.Messages().size(), 2u);
    EXPECT_EQ(dialogs_.Messages()[0].text, "ReadVars ( )\r\n\r\nError #6 :  Overflow");
}

TEST_F(RunTest, EachRunAsksAgainForAZBelowTheBlank) {
    gParams.PartDimZ = 1;
    Program({"G01 Z-2 F60", "G00 Z0", "G01 Z-2"});
    dialogs_.Answer(vbYes);
    Run();
    dialogs_.Answer(vbYes);
    Run();
    int questions = 0;
    for (const std::string& text : Texts()) questions += text.rfind("Command may cause tool to crash", 0) == 0;
    EXPECT_EQ(questions, 2);  // once a run, not again for the same depth
}

TEST_F(RunTest, ContinueGoesOnAfterTheLineWhereItStopped) {
    Program({"G00 X1", "G00 X2", "G00 X3"});
    gInterp.SingleStep = 1;
    screen_.keyPause.Script({Act::Stop});
    Run();
    ASSERT_EQ(Lines().size(), 1u);
    gInterp.SingleStep = 0;
    gInterp.CurLine = 1;  // the stopped line runs again
    Run(1);
    EXPECT_EQ(Lines().size(), 3u);
}

}  // namespace
}  // namespace qv::test
