/*
 * Drives the main window's exit from every side the tests know: the Exit command, the window's
 * unload query, the end of the desktop session and the error routine's shutdown. A test sets the
 * global program state, queues the operator's answers, calls an entry point, then compares the
 * recorded boxes, shell calls, card commands and stored registry values. An exit requested during
 * a run or special operation is only marked as pending, and CarryOutPendingExit finishes it once
 * the flags are clear. The last tests check what a completed exit leaves behind: a placement that
 * fits the screen and a recent-files list that never replaces a program.
 */
#include "app/mainwin/shutdown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/config/state.h"
#include "app/display/state.h"
#include "app/interp/state.h"
#include "app/link/state.h"
#include "app/machine/state.h"
#include "app/mainwin/file_commands.h"
#include "app/mainwin/shell.h"
#include "app/mainwin/startup.h"
#include "app/mainwin/state.h"
#include "app/vb/vb.h"
#include "tests/link/recording_card_channel.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"
#include "tests/support/temp_folder.h"
#include "tests/support/temp_registry.h"
#include "tests/support/test_clock.h"

namespace qv {
namespace {

// The questions are compared as whole strings, so the leading and trailing blanks in the parameter
// question count too.
constexpr const char* kSaveQuestion = "Part Program not saved! Do you wish to Save now?";
constexpr const char* kSetupQuestion = "  System parameters have changed!  Save as default? ";
constexpr const char* kReturnQuestion = "Tool not at start. Auto return to start?";

// SetUp restores the global state but not the recorders, which live as long as the test. Tests
// that loop over cases therefore call SetUp again themselves and clear the recorded boxes and
// calls by hand; without that, a case would also see the boxes of the one before.
class Shutdown : public ::testing::Test {
protected:
    void SetUp() override {
        test::ResetProgramState();
        gParams.ControllerType = "korveld";
        gParams.Units = "i";
        // The order is top, left, height, width and state. The sizes are in units of 15 to a
        // pixel, as the screen's last two values give, so this screen measures 1920 * 15 = 28800
        // by 1080 * 15 = 16200.
        gMainWin.Placement = {1500, 3000, 9000, 12000, vbNormal};
        gMainWin.Screen = {1920, 1080, 15, 15};
        gMainWin.Visible = -1;
    }
    // The outcome of an exit as the tests compare it.
    bool Ended() const { return gMainWin.QuitRequested; }
    // Returns the text of every recorded box in the order shown, error reports included, so an
    // unexpected message fails a comparison just as an extra question does.
    std::vector<std::string> Questions() const {
        std::vector<std::string> texts;
        for (const auto& box : screen.dialogs.Messages()) texts.push_back(box.text);
        return texts;
    }

    test::TempFolder folder;
    test::TempRegistry registry;
    test::TestClock clock;
    test::RecordingScreen screen;
    test::RecordingCardChannel card;
};

// The exact comparison of the card's commands matters: outside machine mode the exit sends "u0"
// and none of the output commands that the machine test looks for.
TEST_F(Shutdown, NothingToAskEndsAndStoresThePlacement) {
    mnuFileExit_Click();
    EXPECT_TRUE(Questions().empty());
    EXPECT_TRUE(Ended());
    EXPECT_EQ(gMainWin.ExitInProgress, 0);
    EXPECT_EQ(gMainWin.FormsUnloaded, 1);
    EXPECT_EQ(screen.shell.calls, (std::vector<std::string>{"UnloadAllForms[ ]"}));
    EXPECT_EQ(card.written, (std::vector<std::string>{"u0"}));
    struct Stored {
        const char* name;
        uint32_t value;
    } stored[] = {{"Top", 1500}, {"Left", 3000}, {"Height", 9000}, {"Width", 12000}, {"State", 0}};
    for (const Stored& s : stored) {
        const auto value = registry.Stored(s.name);
        ASSERT_TRUE(value) << s.name;
        EXPECT_EQ(value->dword, s.value) << s.name;
    }
}

TEST_F(Shutdown, AnswerMatrix) {
    struct Case {
        const char* name;
        std::string editorText, title, caption;
        int16_t saved, setupChanged;
        std::vector<int> answers;
        std::optional<std::string> saveAsName;  // the Save As dialog's answer
        std::vector<std::string> questions;
        // The two results are independent. In the last case Yes writes p.cnc, then Cancel at the
        // parameter question stops the exit: written is true and ended is false, and the save is
        // not undone.
        bool ended, written;
    } cases[] = {
        {"untitled text is unsaved: No", "G00 X1", "", "", -1, 0, {vbNo}, {}, {kSaveQuestion}, true, false},
        {"Cancel keeps the program", "G00 X1", "", "", -1, 0, {vbCancel}, {}, {kSaveQuestion}, false, false},
        {"Yes saves through Save As", "G00 X1", "", "", -1, 0, {vbYes}, std::string("part.cnc"), {kSaveQuestion},
         true, true},
        {"a cancelled Save As cancels the exit", "G00 X1", "", "", -1, 0, {vbYes}, std::nullopt, {kSaveQuestion},
         false, false},
        {"titled and saved asks nothing", "G00 X1", "PART.CNC", "PART.CNC", -1, 0, {}, {}, {}, true, false},
        {"titled but unsaved", "G00 X1", "PART.CNC", "PART.CNC", 0, 0, {vbNo}, {}, {kSaveQuestion}, true, false},
        {"empty editor, untitled, saved", "", "", "", -1, 0, {}, {}, {}, true, false},
        {"unsaved empty editor: Yes has nothing to write", "", "", "", 0, 0, {vbYes}, {}, {kSaveQuestion}, true,
         false},
        {"parameters: No", "", "", "", -1, -1, {vbNo}, {}, {kSetupQuestion}, true, false},
        {"parameters: Cancel", "", "", "", -1, -1, {vbCancel}, {}, {kSetupQuestion}, false, false},
        {"saved, then Cancel at the parameters", "G00 X1", "", "", -1, -1, {vbYes, vbCancel}, std::string("p.cnc"),
         {kSaveQuestion, kSetupQuestion}, false, true},
    };
    for (const Case& c : cases) {
        // Each case needs its own registry; otherwise a placement stored by an earlier completed
        // exit would look like one stored by a cancelled exit.
        test::TempRegistry caseRegistry;
        SetUp();
        screen.dialogs.Clear();
        screen.shell.calls.clear();
        screen.editor.SetText(c.editorText);
        gInterp.ProgTitle = c.title;
        gMainWin.lblGcodeFile = c.caption;
        gInterp.ProgSaved = c.saved;
        gParams.SetupChanged = c.setupChanged;
        gParams.CurrentSetupFile = "mill.qvs";
        for (int a : c.answers) screen.dialogs.Answer(a);
        if (c.saveAsName) screen.dialogs.AnswerFile(folder.File(*c.saveAsName));  // else the dialog is cancelled

        // The result is true when the window must stay open, the opposite of the case's ended
        // value.
        const bool stays = Form_QueryUnload();

        EXPECT_EQ(Questions(), c.questions) << c.name;
        EXPECT_EQ(Ended(), c.ended) << c.name;
        EXPECT_EQ(stays, !c.ended) << c.name;
        EXPECT_EQ(gMainWin.ExitInProgress, 0) << c.name;
        EXPECT_EQ(caseRegistry.Stored("Top").has_value(), c.ended) << c.name;  // only a completed exit stores
        if (c.written) {
            EXPECT_EQ(folder.Read(*c.saveAsName), c.editorText) << c.name;  // written as the editor holds it
            EXPECT_EQ(gInterp.ProgSaved, -1) << c.name;
            EXPECT_EQ(gMainWin.lblGcodeFile, vb::UCase(*c.saveAsName)) << c.name;
        }
        if (!c.ended) {
            EXPECT_TRUE(screen.shell.calls.empty()) << c.name;
        }
        // An answer still queued means the exit skipped a question that the case expected.
        EXPECT_EQ(screen.dialogs.PendingAnswers(), 0u) << c.name;
    }
}

// The title and path are set, so Yes saves straight to that path and no Save As answer is queued.
// The folder in the path does not exist, so the write fails, and the exit must then stop as if
// cancelled, with the program still marked unsaved.
TEST_F(Shutdown, AFailedSaveCancelsTheExit) {
    screen.editor.SetText("G00 X1");
    gInterp.ProgTitle = "PART.CNC";
    gMainWin.lblGcodeFile = "PART.CNC";
    gInterp.CncFilePath = folder.File("no-such-folder/PART.CNC");
    gInterp.ProgSaved = 0;
    screen.dialogs.Answer(vbYes);  // save
    EXPECT_TRUE(Form_QueryUnload());
    EXPECT_FALSE(Ended());
    EXPECT_EQ(gInterp.ProgSaved, 0);
    const auto questions = Questions();
    ASSERT_GE(questions.size(), 2u);
    EXPECT_EQ(questions[0], kSaveQuestion);
    EXPECT_NE(questions[1].find("Save2 ( )"), std::string::npos);  // the error routine reported it
}

// In machine mode the tool goes home first if the operator wants, then every
// output is switched off and the card told "u0", all before the save question.
TEST_F(Shutdown, MachineIsMadeSafeBeforeAnyQuestion) {
    gDisplay.MachineMode = 1;
    gParams.XStepsPerRev = 200;
    gParams.XScrewPitch = 10;
    gParams.YStepsPerRev = gParams.ZStepsPerRev = 200;
    gParams.YScrewPitch = gParams.ZScrewPitch = 10;
    gLink.mxpos = 1;  // away from the start at 0
    gMachine.SpindleState = 1;
    gMachine.CoolantState = 1;
    screen.editor.SetText("G00 X1");
    std::vector<size_t> commandsAtQuestion;
    // Notes how many commands the card had received when each box appeared. Entry 0 belongs to the
    // return question and entry 1 to the save question, which lets the test check order across two
    // separate recorders.
    screen.dialogs.onMessage = [&](const test::RecordedBox&) { commandsAtQuestion.push_back(card.written.size()); };
    screen.dialogs.Answer(vbNo);      // no return to start
    screen.dialogs.Answer(vbCancel);  // keep the program

    EXPECT_TRUE(Form_QueryUnload());

    EXPECT_EQ(Questions(), (std::vector<std::string>{kReturnQuestion, kSaveQuestion}));
    ASSERT_EQ(commandsAtQuestion.size(), 2u);
    // Only the commands sent before the save question are kept; an output switched off after it
    // would not be found here.
    const std::vector<std::string> beforeSave(card.written.begin(), card.written.begin() + commandsAtQuestion[1]);
    const std::vector<std::string> outputsOff = {"c1,0", "c2,0", "c3,0", "c4,0", "c5,0", "c6,0", "c7,0", "c8,0"};
    // Each output is looked for at any position, so other commands may come between them. Only
    // "u0" has a fixed place, as the last command before the question.
    for (const std::string& c : outputsOff)
        EXPECT_NE(std::find(beforeSave.begin(), beforeSave.end(), c), beforeSave.end()) << c;
    EXPECT_EQ(beforeSave.back(), "u0");
    // Cancelled: the outputs stay off.
    EXPECT_EQ(gMachine.SpindleState, 0);
    // The save question was answered with Cancel, yet spindle and coolant are not switched on
    // again when the operator stays in the program.
    EXPECT_EQ(gMachine.CoolantState, 0);
    EXPECT_FALSE(Ended());
}

TEST_F(Shutdown, ExitDuringARunStopsItAndAsksOnceItHasUnwound) {
    gInterp.ProgramRunning = -1;
    screen.editor.SetText("G00 X1");
    EXPECT_TRUE(Form_QueryUnload());
    EXPECT_TRUE(Questions().empty());
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    EXPECT_EQ(gMainWin.ExitPending, -1);
    EXPECT_FALSE(Ended());

    // Queued only now, because the first request must return without asking anything; the question
    // belongs to the second step.
    screen.dialogs.Answer(vbNo);
    CarryOutPendingExit();
    EXPECT_EQ(Questions(), (std::vector<std::string>{kSaveQuestion}));
    EXPECT_TRUE(Ended());
    EXPECT_EQ(gMainWin.ExitPending, 0);
    // The pending mark was cleared by the call before, so a repeated call must neither ask again
    // nor exit again.
    CarryOutPendingExit();  // nothing more
    EXPECT_EQ(Questions().size(), 1u);
}

// Unlike a run, which the exit request stops itself by clearing its flag, the special operation
// has to return first. The test clears SpecialOp by hand to stand for that, and the request
// survives the early CarryOutPendingExit in between.
TEST_F(Shutdown, ASpecialOperationWaitsLikeARun) {
    gMotion.SpecialOp = 1;
    mnuFileExit_Click();
    EXPECT_EQ(gMainWin.ExitPending, -1);
    CarryOutPendingExit();  // the jog has not returned yet
    EXPECT_FALSE(Ended());
    gMotion.SpecialOp = 0;
    CarryOutPendingExit();
    EXPECT_TRUE(Ended());
}

// The run flag is still set, but here the save question comes at once instead of being put off.
// Cancel does not hold the shutdown back: the forms and then the main window are unloaded, and
// QuitRequested stays set.
TEST_F(Shutdown, TheErrorRoutinesRequestRunsTheSameExitAndEndsWhateverItAnswers) {
    gMainWin.ShutDownRequested = true;
    gMainWin.QuitRequested = true;
    gInterp.ProgramRunning = -1;  // the run the error cut short
    screen.editor.SetText("G00 X1");
    screen.dialogs.Answer(vbCancel);
    CarryOutShutDown();
    EXPECT_EQ(Questions(), (std::vector<std::string>{kSaveQuestion}));
    EXPECT_EQ(screen.shell.calls, (std::vector<std::string>{"UnloadAllForms[ ]", "UnloadMainWindow"}));
    EXPECT_TRUE(Ended());
}

// The desktop session's end runs the Exit command; only the operator's
// Cancel keeps the session from ending.
TEST_F(Shutdown, TheSessionsEndRunsTheExit) {
    const struct {
        const char* name;
        int answer;
        bool running, keepsSession, ended;
    } cases[] = {
        {"No: the program ends with the session", vbNo, false, false, true},
        {"Cancel: the session is asked to go on", vbCancel, false, true, false},
        {"a run is stopped; the questions follow once it has unwound", vbNo, true, false, false},
    };
    // In the running case EndOfSession returns false with the exit still pending, and the queued
    // No is used only by CarryOutPendingExit. All three cases therefore end with exactly one save
    // question.
    for (const auto& c : cases) {
        test::TempRegistry caseRegistry;
        SetUp();
        screen.dialogs.Clear();
        screen.editor.SetText("G00 X1");
        gInterp.ProgramRunning = c.running ? -1 : 0;
        screen.dialogs.Answer(c.answer);
        EXPECT_EQ(EndOfSession(), c.keepsSession) << c.name;
        EXPECT_EQ(Ended(), c.ended) << c.name;
        EXPECT_EQ(gInterp.ProgramRunning, 0) << c.name;
        if (c.running) {
            EXPECT_EQ(gMainWin.ExitPending, -1) << c.name;
            CarryOutPendingExit();
            EXPECT_TRUE(Ended()) << c.name;
        }
        EXPECT_EQ(Questions(), (std::vector<std::string>{kSaveQuestion})) << c.name;
    }
}

// The second call leaves no record, whatever its argument, so several exit paths may each ask for
// the unloading.
TEST_F(Shutdown, WindowsAreUnloadedOncePerRun) {
    UnloadAllForms(" ");
    UnloadAllForms("again");
    EXPECT_EQ(screen.shell.calls, (std::vector<std::string>{"UnloadAllForms[ ]"}));
}

// Limits follow from the 28800 by 16200 screen. A height of 20000 is stored as 16200 and a top of
// -300 as 0; a width of 40000 becomes 28800, which leaves only 0 for the left edge. The smallest
// size is 632 * 15 = 9480 wide and 500 * 15 = 7500 high.
TEST_F(Shutdown, PlacementIsStoredWithinTheScreen) {
    struct Case {
        const char* name;
        WindowPlacement window;
        uint32_t top, left, height, width;
    } cases[] = {
        {"left of the screen", {150, -600, 9000, 12000, vbNormal}, 150, 0, 9000, 12000},
        {"taller than the screen", {-300, 0, 20000, 12000, vbNormal}, 0, 0, 16200, 12000},
        {"wider than the screen and far right", {0, 40000, 9000, 40000, vbNormal}, 0, 0, 9000, 28800},
        {"smaller than 632 x 500 pixels", {0, 0, 100, 100, vbNormal}, 0, 0, 7500, 9480},
    };
    for (const Case& c : cases) {
        test::TempRegistry fresh;
        gMainWin.Placement = c.window;
        // SetUp is not run between these cases, so the flag is cleared by hand before each unload.
        gMainWin.ExitInProgress = 0;
        Form_Unload();
        EXPECT_EQ(fresh.Stored("Top")->dword, c.top) << c.name;
        EXPECT_EQ(fresh.Stored("Left")->dword, c.left) << c.name;
        EXPECT_EQ(fresh.Stored("Height")->dword, c.height) << c.name;
        EXPECT_EQ(fresh.Stored("Width")->dword, c.width) << c.name;
    }
}

// The recent-files list is the file QVKWN.MRU, that very name, in the
// program folder. A program of the operator's that is that file, named on
// the command line or opened from the program folder, is neither read as the
// list at the start nor written over by it at the exit; a program whose
// name differs from it in letter case is never the list's file.
TEST_F(Shutdown, TheRecentFilesListIsNeverReadFromNorWrittenOverAProgram) {
    const std::string program = "G00 X1\r\nG01 Y2 F10\r\n";
    struct Case {
        const char* name;
        const char* file;     // the operator's program
        bool commandLine;     // named on the command line, else opened with File > Open
        const char* opened;   // opened with File > Open
        bool listWritten;     // QVKWN.MRU is written at the exit
    } cases[] = {
        {"the list's file named on the command line", "QVKWN.MRU", true, "", false},
        {"the list's file opened", "QVKWN.MRU", false, "QVKWN.MRU", false},
        {"a program named like it in another case", "qvkwn.mru", false, "PART.CNC", true},
        {"the same, named on the command line", "Qvkwn.Mru", true, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        screen.dialogs.Clear();
        // The folder is shared by all cases. The list written in the third case would otherwise be
        // read at the start of the fourth, which expects no recent entry in the menu.
        for (const char* name : {"QVKWN.MRU", "qvkwn.mru", "Qvkwn.Mru"}) std::filesystem::remove(folder.File(name));
        folder.Write(c.file, program);
        folder.Write("PART.CNC", "G00 X2\r\n");
        // Must be set before Form_Initialize, which has to know the operator's program in order
        // not to read it as the list.
        gMainWin.CommandLine = c.commandLine ? folder.File(c.file) : "";
        ASSERT_TRUE(Form_Initialize());
        // Skips only the second case: there nothing has yet named the file as a program when the
        // window starts, so the test makes no claim about the menu.
        if (c.commandLine || c.file != std::string("QVKWN.MRU")) {
            EXPECT_EQ(Menu(MenuId::mnuFileMRU1).Visible, 0) << "no list read from the program";
        }
        LoadCommandLineFile(gMainWin.CommandLine);
        if (c.opened[0] != '\0') {
            screen.dialogs.AnswerFile(folder.File(c.opened));
            mnuFileOpen_Click();
            ASSERT_EQ(screen.editor.Text(), folder.Read(c.opened));
        }
        mnuFileExit_Click();
        ASSERT_TRUE(Ended());
        // In the last two cases the program and the list differ only in letter case and must both
        // exist, which needs a file system that tells such names apart.
        EXPECT_EQ(folder.Read(c.file), program) << "the operator's program as it was";
        // True in all four cases: in the first two the file is the operator's program itself, in
        // the others it is the list written at the exit.
        EXPECT_EQ(std::filesystem::exists(folder.File("QVKWN.MRU")), c.listWritten || c.file == std::string("QVKWN.MRU"));
        if (c.listWritten) {
            // The list holds one entry, the program opened last: PART.CNC in the third case, and
            // in the fourth Qvkwn.Mru itself, which is listed like any other program.
            const std::string last = c.opened[0] != '\0' ? folder.File(c.opened) : folder.File(c.file);
            EXPECT_EQ(folder.Read("QVKWN.MRU"), last + "\r\n");
        }
    }
}

}  // namespace
}  // namespace qv
