/*
 * Checks how a program file reaches the editor from outside: as a message from a second start of
 * the program, as a file dropped on the editor, or by a direct load call. The sending side turns a
 * command line into an absolute path and packs it with HandOverMessage; the receiving side unpacks
 * it with ReceiveHandOver, which returns 1 after a load and 0 after a refusal. A refused request
 * must leave the old text in the editor, so the fixture puts "OLD" there as a marker.
 */
#include "app/mainwin/hand_over.h"

#include <functional>
#include <string>
#include <vector>

#include "app/interp/state.h"
#include "app/link/state.h"
#include "app/mainwin/editor_events.h"
#include "app/mainwin/state.h"
#include "tests/interp/interp_fixture.h"
#include "tests/support/temp_folder.h"

namespace qv::test {
namespace {

class HandOver : public InterpTest {
protected:
    HandOver() {
        folder_.Write("PART.CNC", "G00 X1\r\nG01 Y2\r\n");
        screen_.editor.SetText("OLD");
        gInterp.ProgSaved = -1;
    }
    TempFolder folder_;
};

TEST_F(HandOver, AMessageLoadsItsFileAsSaved) {
    // These modes and the flag start at the opposite of what a load gives them, so the checks pass
    // only if the load really sets them.
    gInterp.IncrementalMode = 1;
    gInterp.ArcCenterMode = 0;
    gMainWin.ToolMetaAsked = -1;
    EXPECT_EQ(ReceiveHandOver(HandOverMessage(folder_.File("PART.CNC"))), 1);
    EXPECT_EQ(screen_.editor.Text(), "G00 X1\r\nG01 Y2\r\n");
    // Two lines, though the text ends with a line break: the empty rest behind the last CR LF is
    // not counted.
    EXPECT_EQ(gInterp.ProgLineCount, 2);
    EXPECT_EQ(gInterp.CurLine, 1);
    EXPECT_EQ(gInterp.ProgSaved, -1);
    EXPECT_EQ(gInterp.IncrementalMode, 0);
    EXPECT_EQ(gInterp.ArcCenterMode, 1);
    EXPECT_EQ(gMainWin.ToolMetaAsked, 0);  // a new program gets its own tool question
    EXPECT_EQ(gMainWin.lblGcodeFile, "PART.CNC");
    EXPECT_EQ(screen_.editor.SelStart(), 0);
}

// A message is four code bytes, an absolute path and a closing NUL. Each case breaks one of these
// rules or the size limit, and the message must be refused without a box and without touching the
// editor.
TEST_F(HandOver, MalformedMessagesAreRefusedWhole) {
    const std::string good = HandOverMessage(folder_.File("PART.CNC"));
    ASSERT_FALSE(good.empty());
    std::string code2 = good;
    code2[0] = 2;
    std::string inner = good;
    inner.insert(10, 1, '\0');
    // The relative case is given its length, 4 + 8 + 1 = 13, because a string built from the
    // literal alone would end at the first NUL.
    const std::string cases[] = {
        "",
        good.substr(0, good.size() - 1),                             // unterminated
        code2,                                                       // another request
        inner,                                                       // a NUL inside the path
        std::string("\x03\0\0\0PART.CNC\0", 13),                     // relative
        good + std::string(kHandOverLimit, 'x'),                     // oversized
    };
    for (const std::string& m : cases) EXPECT_EQ(ReceiveHandOver(m), 0) << m.size();
    EXPECT_EQ(screen_.editor.Text(), "OLD");
    EXPECT_TRUE(dialogs_.Messages().empty());
    // The sender keeps the same rules: for a relative or an overlong path it returns an empty
    // message.
    EXPECT_EQ(HandOverMessage("PART.CNC"), "");
    EXPECT_EQ(HandOverMessage("/" + std::string(kHandOverLimit, 'a')), "");
}

TEST_F(HandOver, RefusedWhileBusyAndForFilesThatCannotBeRead) {
    const std::vector<std::pair<const char*, std::function<void()>>> busy = {
        {"run", [] { gInterp.ProgramRunning = -1; }},
        {"special", [] { gMotion.SpecialOp = 1; }},
        {"load", [] { gMainWin.LoadingFile = -1; }},
        {"start-up", [] { gMainWin.StartupInProgress = -1; }},
        {"loading", [] { gMainWin.MainFormLoading = -1; }},
        {"exit", [] { gMainWin.ExitInProgress = -1; }},
    };
    for (const auto& [name, set] : busy) {
        // All three states are cleared before each case, so that exactly one reason for being busy
        // is present and a refusal can be put down to it.
        gInterp = InterpState{};
        gMotion = MotionState{};
        gMainWin = MainWinState{};
        set();
        EXPECT_TRUE(ProgramReplacementBusy()) << name;
        EXPECT_EQ(LoadProgramFromOutside(folder_.File("PART.CNC")), 0) << name;
    }
    gInterp = InterpState{};
    gMotion = MotionState{};
    gMainWin = MainWinState{};
    // Nothing is busy any more, so the refusals that follow are due to the files themselves.
    EXPECT_FALSE(ProgramReplacementBusy());
    EXPECT_EQ(LoadProgramFromOutside(folder_.File("GONE.CNC")), 0);
    EXPECT_EQ(LoadProgramFromOutside(folder_.Path()), 0);  // a folder
    // A device that can be opened but never ends; reading it to the end would hang the load.
    EXPECT_EQ(LoadProgramFromOutside("/dev/zero"), 0);
    EXPECT_EQ(screen_.editor.Text(), "OLD");
    EXPECT_TRUE(dialogs_.Messages().empty());
}

TEST_F(HandOver, DuringARunTheOperatorIsToldWithoutHoldingTheRunUp) {
    gInterp.ProgramRunning = -1;
    EXPECT_EQ(ReceiveHandOver(HandOverMessage(folder_.File("PART.CNC"))), 0);
    EXPECT_EQ(screen_.editor.Text(), "OLD");
    // Shown and left open: no modal box waits inside the run's loop.
    EXPECT_TRUE(dialogs_.Messages().empty());
    const auto notices = dialogs_.Notices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text,
              "Quarvik can't load a .CNC file while a program is running.\r\n"
              "Please stop the current program and retry your load request.");
    EXPECT_EQ(notices[0].style, vbExclamation + vbOKOnly);
    EXPECT_EQ(notices[0].title, "Quarvik Pro");

    // While the program ends, a hand-over is dropped without a word.
    dialogs_.Clear();
    // ProgramRunning is still set, so this also shows that the exit comes first: the notice about
    // a running program is not shown.
    gMainWin.ExitInProgress = -1;
    EXPECT_EQ(ReceiveHandOver(HandOverMessage(folder_.File("PART.CNC"))), 0);
    EXPECT_TRUE(dialogs_.Boxes().empty());
}

// An empty drop changes nothing, and of two files the first is loaded even though the second could
// be as well.
TEST_F(HandOver, ADropLoadsTheFirstFileOnly) {
    folder_.Write("NEXT.CNC", "M02\r\n");
    CncDisp_OLEDragDrop({});
    EXPECT_EQ(screen_.editor.Text(), "OLD");
    CncDisp_OLEDragDrop({folder_.File("NEXT.CNC"), folder_.File("PART.CNC")});
    EXPECT_EQ(screen_.editor.Text(), "M02\r\n");
}

TEST_F(HandOver, SecondStart) {
    std::vector<std::string> sent;
    // Collects the messages in place of a real transfer, so the test can compare the bytes and
    // count the sends.
    const auto send = [&sent](const std::string& m) { sent.push_back(m); };
    SecondStart("  ", folder_.Path(), send);
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    EXPECT_EQ(dialogs_.Messages()[0].text,
              "Quarvik Pro is already running!!!\rOnly one instance of this program can be running at one time.");
    EXPECT_EQ(dialogs_.Messages()[0].style, vbCritical);
    EXPECT_EQ(dialogs_.Messages()[0].title, "User Error");
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(screen_.shell.calls, std::vector<std::string>{"UnloadAllForms[ ]"});

    // A quoted relative path with a blank goes over as an absolute path.
    folder_.Write("MY PART.CNC", "G00\r\n");
    // Clears the flag left by the first call, since this test makes several starts in one process.
    gMainWin.FormsUnloaded = 0;
    SecondStart("\"MY PART.CNC\"", folder_.Path(), send);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], HandOverMessage(folder_.File("MY PART.CNC")));
    EXPECT_EQ(gMainWin.ExitInProgress, -1);
    // A path that names no file is not sent.
    SecondStart("GONE.CNC", folder_.Path(), send);
    // Nothing was added to either list: a file that does not exist is neither sent nor reported,
    // and the box about a running program appears only for the start without a file.
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_EQ(dialogs_.Messages().size(), 1u);
}

}  // namespace
}  // namespace qv::test
