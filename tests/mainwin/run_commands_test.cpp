// The Run menu's commands and the toolbar's Run/Stop in graphic mode: where
// a run starts, every way a command ends without running, the progress bar,
// the line highlight, Continue and Stop.
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/config/run_statistics.h"
#include "app/display/line_highlight.h"
#include "app/display/status_bar.h"
#include "app/link/state.h"
#include "app/mainwin/run_commands.h"
#include "app/mainwin/state.h"
#include "app/mainwin/toolbar_commands.h"
#include "app/program/program_store.h"
#include "app/program/run_state.h"
#include "app/vb/vb.h"
#include "tests/interp/run_fixture.h"

namespace qv::test {
namespace {

using Act = RecordingKeyPauseView::Act;
using Button = RecordingRunFromLineView::Button;

constexpr const char* kNoLinesLeft = "No Lines left to execute.";

class RunCommands : public RunTest {
protected:
    RunCommands() {
        // The three-line program of most tests: three drawn moves.
        Program({"G01 X1 F60", "G01 X2", "G01 X3"});
    }

    // What every path leaves when the command is over.
    void ExpectReady() {
        EXPECT_EQ(gDisplay.RunButtonState, 1);
        EXPECT_EQ(ToolbarButton(17).Enabled, -1);
        EXPECT_EQ(gInterp.ProgramRunning, 0);
        EXPECT_EQ(Menu(MenuId::mnuRunAutoRun).Enabled, -1);
        EXPECT_EQ(Control(ControlId::CncDisp).Enabled, -1);
        EXPECT_EQ(gDisplay.ProgressBar1.Visible, 0);
        EXPECT_EQ(gMainWin.Tag, "");
        EXPECT_EQ(gMotion.SpecialOp, 0);
    }

public:
    void RunFromLineAnswer(std::optional<std::string> typed, Button button) {
        screen_.runFromLine.Answer(std::move(typed), button);
    }
    void AnswerNext(int answer) { dialogs_.Answer(answer); }
    void OnPump(std::function<void()> hook) { clock_.OnPump(std::move(hook)); }
    void ScriptPause(std::initializer_list<Act> acts) { screen_.keyPause.Script(acts); }
    void UntickRunFromFirstLine() { Menu(MenuId::mnuRunFromFirstLine).Checked = 0; }
};

TEST_F(RunCommands, AutoRunFromTheFirstLineRunsWithoutAskingAndGivesTheProgramBack) {
    const std::string program = screen_.editor.Text();
    mnuRunAutoRun_Click();
    EXPECT_TRUE(screen_.runFromLine.shown.empty());
    EXPECT_EQ(Lines().size(), 3u);
    ExpectReady();
    EXPECT_EQ(screen_.editor.Text(), program);
    EXPECT_EQ(StatusText(2), "STATUS: Idle");
    EXPECT_EQ(gDisplay.lblUnitStat, "IN");
}

TEST_F(RunCommands, AutoRunFromAChosenLineSkipsTheLinesBefore) {
    UntickRunFromFirstLine();
    screen_.runFromLine.Answer("3", Button::OK);
    mnuRunAutoRun_Click();
    ASSERT_EQ(screen_.runFromLine.shown.size(), 1u);
    EXPECT_EQ(Lines().size(), 1u);
    ExpectReady();
}

// Every way a run command can end without running leaves the window ready,
// with nothing drawn.
struct NoRunCase {
    const char* name;
    void (*arrange)(RunCommands&);
    void (*command)();
};

class NoRun : public RunCommands, public ::testing::WithParamInterface<NoRunCase> {};

void CancelRunFromLine(RunCommands& t) {
    Menu(MenuId::mnuRunFromFirstLine).Checked = 0;
    t.RunFromLineAnswer(std::nullopt, Button::Cancel);
}
// Closing the question starts nothing either.
void CloseRunFromLine(RunCommands& t) {
    Menu(MenuId::mnuRunFromFirstLine).Checked = 0;
    t.RunFromLineAnswer("3", Button::CloseBox);
}
void NoMode(RunCommands&) { gDisplay.GraphicsMode = 0; }
void ToolbarRun() { Toolbar1_ButtonClick(15); }

const NoRunCase kNoRunCases[] = {
    {"RunFromLineCancelFromTheMenu", CancelRunFromLine, mnuRunAutoRun_Click},
    {"RunFromLineCancelFromTheToolbar", CancelRunFromLine, ToolbarRun},
    {"RunFromLineCloseBoxFromTheMenu", CloseRunFromLine, mnuRunAutoRun_Click},
    {"RunFromLineCloseBoxFromTheToolbar", CloseRunFromLine, ToolbarRun},
    {"NoModeFromTheMenu", NoMode, mnuRunAutoRun_Click},
    {"NoModeFromTheToolbar", NoMode, ToolbarRun},
    {"ALineChosenThenNoMode",
     [](RunCommands& t) {
         Menu(MenuId::mnuRunFromFirstLine).Checked = 0;
         t.RunFromLineAnswer("2", Button::OK);
         gDisplay.GraphicsMode = 0;
     },
     mnuRunAutoRun_Click},
    {"SpindleCautionCancel",
     [](RunCommands& t) {
         gDisplay.MachineMode = 1;
         gParams.BrisanoSelected = 1;
         t.AnswerNext(vbCancel);
     },
     mnuRunAutoRun_Click},
    {"StepRunFromLineCancel", CancelRunFromLine, mnuRunStep_Click},
    {"StepRunFromLineCloseBox", CloseRunFromLine, mnuRunStep_Click},
    {"StepNoMode", NoMode, mnuRunStep_Click},
    {"ContinueNoMode",
     [](RunCommands&) {
         gInterp.CurLine = 1;
         gDisplay.GraphicsMode = 0;
     },
     mnuRunCont_Click},
};

TEST_P(NoRun, LeavesTheWindowReady) {
    GetParam().arrange(*this);
    GetParam().command();
    EXPECT_TRUE(Lines().empty());
    ExpectReady();
}

INSTANTIATE_TEST_SUITE_P(RunCommands, NoRun, ::testing::ValuesIn(kNoRunCases),
                         [](const ::testing::TestParamInfo<NoRunCase>& info) { return info.param.name; });

TEST_F(RunCommands, AStaleLineChoiceIsNotTakenByTheNextRun) {
    UntickRunFromFirstLine();
    screen_.runFromLine.Answer("3", Button::OK);
    gDisplay.GraphicsMode = 0;
    mnuRunAutoRun_Click();
    // The mode is back and the dialog no longer asked: the run starts at line 1.
    gDisplay.GraphicsMode = 1;
    Menu(MenuId::mnuRunFromFirstLine).Checked = -1;
    mnuRunAutoRun_Click();
    EXPECT_EQ(Lines().size(), 3u);
}

TEST_F(RunCommands, TheProgressBarShowsOnlyForTwoLinesAndMore) {
    for (const auto& [lines, shown] : {std::pair{std::vector<std::string>{"G01 X1 F60"}, false},
                                       std::pair{std::vector<std::string>{"G01 X1 F60", "G01 X2"}, true}}) {
        SCOPED_TRACE(lines.size());
        EmptyProgramStore();
        Program(lines);
        bool seen = false;
        clock_.OnPump([&] {
            if (gInterp.ProgramRunning != 0 && gDisplay.ProgressBar1.Visible != 0) seen = true;
        });
        mnuRunAutoRun_Click();
        EXPECT_EQ(seen, shown);
        EXPECT_EQ(gDisplay.ProgressBar1.Visible, 0);
    }
}

TEST_F(RunCommands, TheRunButtonShowsTheRunAndGreysStepRun) {
    std::vector<std::string> tips;
    std::vector<int16_t> step;
    clock_.OnPump([&] {
        if (gInterp.ProgramRunning == 0) return;
        tips.push_back(RunButtonToolTip());
        step.push_back(ToolbarButton(17).Enabled);
    });
    mnuRunAutoRun_Click();
    ASSERT_FALSE(tips.empty());
    EXPECT_EQ(tips.front(), "Stop Execution");
    EXPECT_EQ(step.front(), 0);
    EXPECT_EQ(std::string(RunButtonToolTip()), "Start Execution");
}

TEST_F(RunCommands, TheToolbarStopsARunBeforeItsNextLine) {
    const std::string program = screen_.editor.Text();
    clock_.OnPump([&] {
        if (gInterp.ProgramRunning != 0 && gInterp.CurLine == 2) Toolbar1_ButtonClick(15);
    });
    Toolbar1_ButtonClick(15);
    EXPECT_EQ(Lines().size(), 1u);
    ExpectReady();
    EXPECT_EQ(screen_.editor.Text(), program);
    EXPECT_EQ(Menu(MenuId::mnuViewStatusBar).Checked, -1);
}

// A run the operator stops, from the toolbar or in the pause dialog, ends
// with a box saying it was stopped, with the estimate a run to its end shows,
// and leaves the program as untested as it was: only a run to its end tests
// it.
TEST_F(RunCommands, AStoppedRunIsReportedAsStoppedAndTestsNothing) {
    const struct {
        const char* how;
        void (*run)(RunCommands&);
        const char* head;
        size_t lines;
        int16_t tested;
    } cases[] = {
        {"to its end", [](RunCommands&) { mnuRunAutoRun_Click(); }, "End of Program.", 3, 1},
        {"toolbar Stop",
         [](RunCommands& t) {
             t.OnPump([] {
                 if (gInterp.ProgramRunning != 0 && gInterp.CurLine == 2) Toolbar1_ButtonClick(15);
             });
             Toolbar1_ButtonClick(15);
         },
         "Program stopped.", 1, 0},
        {"pause dialog Stop",
         [](RunCommands& t) {
             t.ScriptPause({Act::Step, Act::Stop});
             mnuRunStep_Click();
         },
         "Program stopped.", 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        screen_.canvas.ClearCalls();
        dialogs_.Clear();
        clock_.OnPump(nullptr);
        gInterp.ProgramTested = 0;
        c.run(*this);
        EXPECT_EQ(Lines().size(), c.lines);
        EXPECT_EQ(Texts(), std::vector<std::string>{std::string(c.head) + "\r\n\r\nEstimated Running Time:  " +
                                                    FormatElapsedTime(vb::CLng(gInterp.EstRunTime).value)});
        EXPECT_EQ(gInterp.ProgramTested, c.tested);
        EXPECT_EQ(gInterp.gProgramCancelled, 0);
        ExpectReady();
    }
}

// Continue goes on inside the call the stopped run had open: its M17 returns
// to the caller. So does a run from a line of that subroutine: it keeps the
// call, rather than refusing the M17 and leaving the caller's rest uncut.
TEST_F(RunCommands, ContinueAndARunFromALineOfTheSubroutineKeepTheOpenCall) {
    const char* const noCall = "Error: M17 Subroutine Return without G25 Subroutine Call!";
    const struct {
        const char* how;
        void (*resume)(RunCommands&);
        bool returned;  // M17 went back to the caller, which ran on to its end
    } cases[] = {
        {"Continue", [](RunCommands&) { mnuRunCont_Click(); }, true},
        {"Run From Line",
         [](RunCommands& t) {
             t.UntickRunFromFirstLine();
             t.RunFromLineAnswer("7", Button::OK);
             mnuRunAutoRun_Click();
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        Menu(MenuId::mnuRunFromFirstLine).Checked = -1;
        Program({"G90", "G25 #SUB", "G01 X3 F60", "M02", "#SUB", "G01 Y1 F60", "M17"});
        // Stopped at the pause before line 6, inside the call of line 2.
        ScriptPause({Act::Step, Act::Stop});
        mnuRunStep_Click();
        // The simulation's place is its own, kept aside once it stopped.
        ASSERT_EQ(screen_.keyPause.PendingActs(), 0u);
        dialogs_.Clear();
        screen_.canvas.ClearCalls();
        c.resume(*this);
        const std::vector<std::string> texts = Texts();
        EXPECT_EQ(std::count(texts.begin(), texts.end(), noCall), c.returned ? 0 : 1);
        const std::vector<std::string> lines = Lines();
        // A line to X3, from where the pen stood and at the Y the run had
        // reached (the case before may have left them).
        const bool cutX3 = std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
            std::istringstream words(l);
            std::string line, x1, y1, x2;
            words >> line >> x1 >> y1 >> x2;
            return line == "Line" && x2 == "3";
        });
        EXPECT_EQ(cutX3, c.returned);
        ExpectReady();
    }
}

// What the run greys stays as the run set it until the run ends, whatever
// the run loads: a subroutine or chained file read mid-run neither gives a
// control back nor greys one more.
TEST_F(RunCommands, FilesLoadedDuringARunLeaveTheControlsAsTheRunSetThem) {
    const auto enabled = [] {
        std::vector<int16_t> states;
        for (const MenuItemState& m : gMainWin.Menus) states.push_back(m.Enabled);
        for (const ControlState& c : gMainWin.Controls) states.push_back(c.Enabled);
        states.push_back(gMainWin.ToolbarEnabled);
        return states;
    };
    const struct {
        const char* call;
        const char* file;
    } calls[] = {{"G25 #SUB", "SUB\r\nG01 Y1\r\nM17\r\n"}, {"G95 #SUB", "G01 Y1\r\nG01 Y2\r\n"}};
    for (const char* controller : {"QB710", "KORVELD"}) {
        for (const auto& c : calls) {
            SCOPED_TRACE(std::string(controller) + " " + c.call);
            gParams.ControllerType = controller;
            folder_.Write("SUB.CNC", c.file);
            Program({"G01 X1 F60", c.call, "G01 X3"});
            const std::vector<int16_t> ready = enabled();
            std::vector<std::vector<int16_t>> running;
            clock_.OnPump([&] {
                if (gInterp.ProgramRunning != 0 && gMainWin.LoadingFile == 0 && gInterp.CurLine >= 1)
                    running.push_back(enabled());
            });
            mnuRunAutoRun_Click();
            clock_.OnPump(nullptr);
            ASSERT_GT(running.size(), 2u);
            EXPECT_NE(running.front(), ready);
            for (size_t i = 1; i < running.size(); ++i) ASSERT_EQ(running[i], running.front()) << "pump " << i;
            EXPECT_EQ(enabled(), ready);
            ExpectReady();
        }
    }
}

TEST_F(RunCommands, TheToolbarStartsNoRunWhileAMachineCommandHoldsTheRunFlag) {
    gInterp.ProgramRunning = -1;  // a retract or a homing in progress
    Toolbar1_ButtonClick(15);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(gDisplay.RunButtonState, 1);
}

TEST_F(RunCommands, StepPausesBeforeEveryLineFromTheSecondAndContinueRunsTheRest) {
    screen_.keyPause.Script({RecordingKeyPauseView::Act::Stop});
    mnuRunStep_Click();
    EXPECT_EQ(screen_.keyPause.shown.size(), 1u);
    EXPECT_EQ(Lines().size(), 1u);
    ExpectReady();

    mnuRunCont_Click();
    EXPECT_EQ(Lines().size(), 3u);
    ExpectReady();
}

// A step run stopped inside a subroutine file or a chained program: that
// file is gone from memory once the run has ended, so Continue says so and
// runs nothing (before, it ran the main program on from the file's line
// number).
TEST_F(RunCommands, ContinueAfterAStopInsideAnotherFileIsRefused) {
    const struct {
        const char* call;
        const char* file;
        std::vector<Act> pauses;
        size_t wholeRun;  // lines drawn by a run to the end
    } cases[] = {
        // Pauses before the call and before the file's lines 2 and 3 (its
        // first is its title).
        {"G25 #SUB", "SUB\r\nG01 Y1\r\nG01 Y2\r\nM17\r\n", {Act::Step, Act::Step, Act::Stop}, 7},
        // Pauses before the chain and before the chained program's line 2.
        {"G95 #SUB", "G01 Y1\r\nG01 Y2\r\nG01 Y3\r\n", {Act::Step, Act::Stop}, 4},
    };
    const size_t linesBeforeStop = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        folder_.Write("SUB.CNC", c.file);
        Program({"G01 X1 F60", c.call, "G01 X3", "G01 X4", "G01 X5", "G01 X6"});
        const std::string program = screen_.editor.Text();
        screen_.canvas.ClearCalls();
        screen_.keyPause.shown.clear();
        dialogs_.Clear();
        for (const Act act : c.pauses) screen_.keyPause.Script({act});
        mnuRunStep_Click();
        ASSERT_EQ(Lines().size(), linesBeforeStop);
        ExpectReady();

        dialogs_.Clear();  // the stopped run's own report
        mnuRunCont_Click();
        EXPECT_EQ(Lines().size(), linesBeforeStop);
        ASSERT_EQ(Texts().size(), 1u);
        EXPECT_EQ(Texts()[0],
                  "The run ended in file SUB.CNC, which is no longer in memory: Continue cannot resume there. "
                  "Start the program again with Auto Run or Step.");
        EXPECT_EQ(dialogs_.Messages()[0].style, vbExclamation + vbOKOnly);
        EXPECT_EQ(dialogs_.Messages()[0].title, kSystemMessage);
        EXPECT_EQ(screen_.editor.Text(), program);
        ExpectReady();

        // A fresh run starts clean: it runs to the end.
        screen_.canvas.ClearCalls();
        mnuRunAutoRun_Click();
        EXPECT_EQ(Lines().size(), c.wholeRun);
        ExpectReady();
    }
}

TEST_F(RunCommands, ContinueWithNothingLeftSaysSo) {
    mnuRunAutoRun_Click();
    dialogs_.Clear();
    mnuRunCont_Click();
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0], kNoLinesLeft);
    EXPECT_EQ(dialogs_.Messages()[0].style, vbOKOnly);
    EXPECT_EQ(dialogs_.Messages()[0].title, kSystemMessage);
    ExpectReady();
}

// The program's end carried out before its last line: the lines after it
// are none of the run's, and Continue draws none of them.
TEST_F(RunCommands, ContinueAfterTheProgramsEndDrawsNothing) {
    const struct {
        const char* why;
        std::vector<std::string> program;
    } cases[] = {
        {"a subroutine after the M02 would be cut without its call",
         {"G01 X1 F60", "M02", "#SUB", "G01 X3 Y3", "M17"}},
        {"the M17 after an M02 in a called subroutine would return to the caller",
         {"G25 #SUB", "G01 X3", "M02", "#SUB", "G01 X1 F60", "M02", "M17"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Program(c.program);
        screen_.canvas.ClearCalls();
        mnuRunAutoRun_Click();
        ASSERT_EQ(Lines().size(), 1u);
        dialogs_.Clear();
        mnuRunCont_Click();
        EXPECT_EQ(Lines().size(), 1u) << "nothing drawn";
        EXPECT_EQ(Texts(), std::vector<std::string>{kNoLinesLeft});
        ExpectReady();
    }
}

TEST_F(RunCommands, AnEmptyProgramIsRefusedWithTheCommandsCaption) {
    screen_.editor.SetText("");
    const struct {
        void (*command)();
        const char* caption;
    } cases[] = {{mnuRunAutoRun_Click, "to Run!"}, {mnuRunStep_Click, "to Run!"}, {mnuRunCont_Click, "to Continue!"}};
    for (const auto& [command, caption] : cases) {
        dialogs_.Clear();
        command();
        ASSERT_EQ(Texts().size(), 1u);
        EXPECT_EQ(Texts()[0], std::string("   No Program in Memory ") + caption);
        ExpectReady();
    }
}

TEST_F(RunCommands, TheOptionsInvertTheirTicks) {
    mnuRunFromFirstLine_Click();
    EXPECT_EQ(Menu(MenuId::mnuRunFromFirstLine).Checked, 0);
    mnuRunFromFirstLine_Click();
    EXPECT_EQ(Menu(MenuId::mnuRunFromFirstLine).Checked, -1);
    mnuRunCheckSyntax_Click();
    EXPECT_EQ(gDisplay.mnuRunCheckSyntax, -1);
}

// The eight-line window of the editor during a run.
TEST_F(RunCommands, TheHighlightedLineSitsByTheEditorsFont) {
    struct Case {
        double font;
        int32_t curLine;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {11, 2, "G01 X2"}, {12, 2, "G01 X2"}, {10, 4, ""}, {10, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font);
        SCOPED_TRACE(c.curLine);
        for (auto& line : gDisplay.LineWindow) line.clear();
        EnsureProgramInMemory("to Run!");
        screen_.editor.fontSize = c.font;
        gInterp.CurLine = c.curLine;
        HighLightLine();
        const std::string text = screen_.editor.Text();
        std::vector<std::string> rows;
        for (size_t from = 0;;) {
            const size_t end = text.find("\r\n", from);
            rows.push_back(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
            if (end == std::string::npos) break;
            from = end + 2;
        }
        ASSERT_EQ(rows.size(), 8u);
        const int p = c.font < 12 ? 4 : 3;
        EXPECT_EQ(rows[p - 1], c.shown + std::string(120, ' '));
        EXPECT_EQ(screen_.editor.SelText(), rows[p - 1]);
        EXPECT_EQ(screen_.editor.SelColor(), 16711935);
        if (!c.shown.empty()) { EXPECT_EQ(rows[p], "G01 X3"); }
    }
}

}  // namespace
}  // namespace qv::test
