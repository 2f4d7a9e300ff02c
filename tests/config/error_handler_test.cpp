/*
 * Drives ErrorHandler with scripted dialog answers and checks the boxes shown, the value returned
 * and the shut-down requested. A table covers errors that stay silent, are recovered or end the
 * program, and each case then calls CarryOutShutDown to see that windows are unloaded only there.
 * Separate tests cover a cancelled exit question, the trace and the offline message. The tests
 * work on the globals gConfig and gMainWin, so they reset what they depend on.
 */
#include "app/config/error_handler.h"

#include <gtest/gtest.h>

#include "app/config/state.h"
#include "app/config/trace.h"
#include "app/mainwin/shell.h"
#include "app/mainwin/state.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"

namespace qv {
namespace {

using test::RecordingScreen;

// Untitled text in the editor: the main window's exit sequence asks whether
// to save it.
void AskTheExitQuestion(RecordingScreen& screen) { screen.editor.SetText("G01 X1\r\n"); }

struct Box {
    std::string text;
    int style;
    std::string title;
};

// One row of the table: the error passed in, the answers queued before the call, and the boxes and
// return value expected from it. An empty box list means that nothing may be shown.
struct ErrorCase {
    const char* name;
    int16_t number;
    std::string proc;
    std::string description;
    // Copied to gConfig before the call; the error 53 case expects it quoted in the box text.
    std::string filePathBuf;
    std::vector<int> answers;
    std::vector<Box> boxes;
    bool goesOn;
};

const std::string kRecover =
    "An internal error has occured!\r\nDo you want Quarvik Pro to try and recover from this error ?";
const Box kRecoverBox{kRecover, vbYesNo + vbQuestion, "System Message"};
const std::string kPicture =
    "A problem with the format of your tool image or an error in the configuration file has been "
    "detected.\r\rQuarvik will continue normally, but tool image display may be invalid until this "
    "error is corrected.";
// This notice already contains the recovery question, so no kRecoverBox follows it and a single
// Yes or No decides.
const std::string kAntiVirus =
    "    I/O Error: Verify that ALL Anti-Virus Software is disabled!\rDo you want Quarvik Pro to "
    "try and recover from this error?";

class ErrorHandlerTest : public ::testing::TestWithParam<ErrorCase> {
protected:
    void SetUp() override {
        test::ResetProgramState();
        // Done for every case, so that a shut-down always finds an unsaved program to ask about.
        AskTheExitQuestion(screen);
    }
    RecordingScreen screen;
};

TEST_P(ErrorHandlerTest, ShowsTheTextsAndFollowsTheAnswer) {
    const ErrorCase& c = GetParam();
    for (int a : c.answers) screen.dialogs.Answer(a);
    gConfig.FilePathBuf = c.filePathBuf;

    const bool goesOn = ErrorHandler(c.number, c.proc, c.description);

    EXPECT_EQ(goesOn, c.goesOn);
    // No window is unloaded from inside the routine: the loops above it are
    // still running. A No only requests the shut-down.
    EXPECT_TRUE(screen.shell.calls.empty());
    // Both flags are the opposite of the return value: going on leaves them clear, and a No sets
    // them before any window closes.
    EXPECT_EQ(gMainWin.QuitRequested, !c.goesOn);
    EXPECT_EQ(gMainWin.ShutDownRequested, !c.goesOn);
    // A copy, not a reference, so its size still tells how many boxes ErrorHandler showed after
    // CarryOutShutDown has added its own.
    const auto boxes = screen.dialogs.Messages();
    // Ends the test on a wrong count, because the loop indexes both lists by the same i.
    ASSERT_EQ(boxes.size(), c.boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(boxes[i].text, c.boxes[i].text) << i;
        EXPECT_EQ(boxes[i].style, c.boxes[i].style) << i;
        EXPECT_EQ(boxes[i].title, c.boxes[i].title) << i;
    }

    // Once the outermost loop has returned, the shell carries the shut-down
    // out, with the main window's own exit question; nothing when none was asked for.
    CarryOutShutDown();
    if (c.goesOn) {
        EXPECT_TRUE(screen.shell.calls.empty());
        EXPECT_FALSE(gMainWin.QuitRequested);
        EXPECT_EQ(screen.dialogs.Messages().size(), boxes.size());
    } else {
        // The order matters: the other forms are unloaded before the main window.
        EXPECT_EQ(screen.shell.calls, (std::vector<std::string>{"UnloadAllForms[ ]", "UnloadMainWindow"}));
        EXPECT_TRUE(gMainWin.QuitRequested);
        // The request is used up once carried out, while QuitRequested stays set.
        EXPECT_FALSE(gMainWin.ShutDownRequested);
        // Exactly one more box than before, the question about the unsaved text.
        ASSERT_EQ(screen.dialogs.Messages().size(), boxes.size() + 1);
        EXPECT_EQ(screen.dialogs.Messages().back().text, "Part Program not saved! Do you wish to Save now?");
    }
}

// Neighbouring rows differ in the detail that decides. Error 6 is silent from DriverGet but shown
// from ConvertAll ( ), and 32755 is silent only with the text "Cancel was selected.". The names
// "X" and "" give no name line. The description "  Division by zero  " keeps its leading blanks
// and loses the trailing ones. The function at the end names each test after its row.
INSTANTIATE_TEST_SUITE_P(
    Cases, ErrorHandlerTest,
    ::testing::Values(
        ErrorCase{"ReplyReaderIsSilent", 6, "DriverGet", "Overflow", "", {}, {}, true},
        ErrorCase{"CancelledDialogIsSilent", 32755, "frmMain.mnuFileOpen_Click ( )", "Cancel was selected.", "", {}, {}, true},
        ErrorCase{"CancelWithOtherTextNoQuestion", 32755, "frmMain.mnuFileOpen_Click ( )", "Dialog closed", "", {},
                  {{"frmMain.mnuFileOpen_Click ( )\r\n\r\nError #32755 :  Dialog closed", vbCritical, "System Message"}}, true},
        ErrorCase{"OtherErrorRecovered", 6, "ConvertAll ( )", "Overflow", "", {vbYes},
                  {{"ConvertAll ( )\r\n\r\nError #6 :  Overflow", vbOKOnly, "Quarvik Pro"}, kRecoverBox}, true},
        ErrorCase{"OtherErrorShutsDown", 13, "SetupQVK ( )", "Type mismatch", "", {vbOK, vbNo},
                  {{"SetupQVK ( )\r\n\r\nError #13 :  Type mismatch", vbOKOnly, "Quarvik Pro"}, kRecoverBox}, false},
        ErrorCase{"ShortNameHasNoNameLine", 11, "X", "  Division by zero  ", "", {vbOK, vbYes},
                  {{"Error #11 :    Division by zero", vbOKOnly, "Quarvik Pro"}, kRecoverBox}, true},
        ErrorCase{"EmptyNameHasNoNameLine", 5, "", "Invalid procedure call", "", {vbOK, vbYes},
                  {{"Error #5 :  Invalid procedure call", vbOKOnly, "Quarvik Pro"}, kRecoverBox}, true},
        ErrorCase{"FileNotFoundQuotesPath", 53, "LoadDefaults ( )", "File not found", "/opt/qv/quarv.def", {vbYes},
                  {{"File not found: /opt/qv/quarv.def", vbCritical, "System Message"}, kRecoverBox}, true},
        ErrorCase{"BadFileNameEmptyPath", 52, "LoadDefaults ( )", "Bad file name or number", "", {vbYes},
                  {{"File not found: ", vbCritical, "System Message"}, kRecoverBox}, true},
        ErrorCase{"InvalidPicture", 481, "SetupQVK ( )", "Invalid picture", "", {vbOK, vbYes},
                  {{kPicture, vbCritical, "System Message"}, kRecoverBox}, true},
        ErrorCase{"InputPastEndOnlyAntiVirusNotice", 62, "LoadDefaults ( )", "Input past end of file", "", {vbYes},
                  {{kAntiVirus, vbYesNo + vbInformation, "System Message"}}, true},
        ErrorCase{"InputPastEndShutsDown", 62, "LoadDefaults ( )", "Input past end of file", "", {vbNo},
                  {{kAntiVirus, vbYesNo + vbInformation, "System Message"}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ErrorHandlerShutDown, EndsEvenWhenTheExitIsCancelled) {
    test::ResetProgramState();
    RecordingScreen screen;
    AskTheExitQuestion(screen);
    screen.dialogs.Answer(vbOK);
    screen.dialogs.Answer(vbNo);
    // The three answers go to the error box, the recovery question and the exit question, in that
    // order.
    screen.dialogs.Answer(vbCancel);  // the exit question of the closing sequence
    EXPECT_FALSE(ErrorHandler(9, "Foo ( )", "Subscript out of range"));
    CarryOutShutDown();
    // Nothing left over shows that the exit question was really asked and got the Cancel; the quit
    // flag below is set all the same.
    EXPECT_EQ(screen.dialogs.PendingAnswers(), 0u);
    EXPECT_TRUE(gMainWin.QuitRequested);
}

// Every error is traced first, the silent ones included, so the trace shows
// what the operator never saw.
TEST(ErrorHandlerTrace, RecordsEveryErrorBeforeDecidingToStaySilent) {
    RecordingScreen screen;
    test::ScriptedDialogs& dialogs = screen.dialogs;
    gConfig = ConfigState();
    gConfig.TraceOn = -1;
    // Tracing is switched on and the rings are sized before the first error, since the entries are
    // read back by index below.
    SizeTraceRings(8);
    EXPECT_TRUE(ErrorHandler(6, "DriverGet", "Overflow"));
    EXPECT_TRUE(ErrorHandler(32755, "frmMain.mnuFileOpen_Click ( )", "Cancel was selected."));
    dialogs.Answer(vbOK);
    dialogs.Answer(vbYes);
    EXPECT_TRUE(ErrorHandler(13, "SetupQVK ( )", "Type mismatch"));
    // Entries stand in the order of the calls, with the error number and the procedure name but
    // not the description.
    EXPECT_EQ(gConfig.TraceTexts[0], " 0 Err: 6 - DriverGet");
    EXPECT_EQ(gConfig.TraceTexts[1], " 0 Err: 32755 - frmMain.mnuFileOpen_Click ( )");
    EXPECT_EQ(gConfig.TraceTexts[2], " 0 Err: 13 - SetupQVK ( )");
    // Both boxes belong to error 13; the two errors before it showed none.
    EXPECT_EQ(dialogs.Messages().size(), 2u);
    // Puts the defaults back so that tracing does not stay on for later tests.
    gConfig = ConfigState();
}

TEST(OfflineMessage, Text) {
    RecordingScreen screen;
    test::ScriptedDialogs& dialogs = screen.dialogs;
    ShowOfflineMessage();
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    const auto box = dialogs.Messages()[0];
    EXPECT_EQ(box.text,
              "This function is not available in OffLine Mode.\r\n\r\nPlease exit and restart this software to "
              "reconnect to your controller.");
    EXPECT_EQ(box.style, vbExclamation);
    EXPECT_EQ(box.title, "Controller is OffLine");
}

}  // namespace
}  // namespace qv
