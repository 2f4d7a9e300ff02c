// The shared fakes are used by every other test: make sure they behave.
#include <gtest/gtest.h>
#include <cstdio>

#include <stdexcept>
#include <vector>

#include "platform/program_folder.h"
#include "tests/support/installed.h"
#include "tests/support/recording_screen.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_clock.h"

namespace qv {
namespace {

TEST(ScriptedDialogs, AnswersInOrderThenDefaultButton) {
    test::RecordingScreen screen;
    test::ScriptedDialogs& dialogs = screen.dialogs;
    dialogs.Answer(vbNo);
    EXPECT_EQ(MsgBox("Save?", vbYesNo + vbQuestion, "Title"), vbNo);
    EXPECT_EQ(MsgBox("Again?", vbYesNoCancel + vbDefaultButton2), vbNo);
    EXPECT_EQ(MsgBox("Retry?", vbRetryCancel), vbRetry);
    EXPECT_EQ(MsgBox("Done"), vbOK);
    auto boxes = dialogs.Messages();
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0].text, "Save?");
    EXPECT_EQ(boxes[0].title, "Title");
    EXPECT_EQ(IconOf(boxes[0].style), vbQuestion);
    EXPECT_EQ(boxes[1].title, "System Message");
    EXPECT_EQ(DefaultButtonOf(boxes[1].style), 2);
}

TEST(ScriptedDialogs, InputAndFileAnswers) {
    test::RecordingScreen screen;
    screen.dialogs.AnswerInput("12");
    screen.dialogs.CancelInput();
    screen.dialogs.AnswerFile(std::string("/tmp/a.qvs"));
    Dialogs& dialogs = *gScreen.dialogs;
    EXPECT_EQ(dialogs.InputBox("Speed", "T", "0").text, "12");
    EXPECT_TRUE(dialogs.InputBox("Speed", "T", "0").cancelled);
    EXPECT_EQ(dialogs.InputBox("Speed", "T", "7").text, "7");
    EXPECT_EQ(dialogs.OpenFile({}), std::optional<std::string>("/tmp/a.qvs"));
    EXPECT_EQ(dialogs.SaveFile({}), std::nullopt);
}

// Every slot of the screen, as pointers, to compare one set with another.
std::vector<const void*> Slots(const Screen& s) {
    return {s.dialogs, s.canvas, s.ruler, s.mousePointer, s.shell, s.editor, s.display, s.outputButtons, s.commLog, s.jogWindow, s.commError, s.syntaxError, s.keyPause, s.stopDialog, s.yesNoDialog, s.interactiveCommand, s.runFromLine, s.splash, s.terms, s.antiVirus, s.about, s.gridDialog, s.materialSize};
}

TEST(RecordingScreen, SwapsTheWholeSetAndPutsItBackEvenWhenATestFails) {
    const Screen before = gScreen;
    {
        test::RecordingScreen outer;
        const std::vector<const void*> recording = {&outer.dialogs, &outer.canvas, &outer.ruler, &outer.mousePointer, &outer.shell, &outer.editor, &outer.display, &outer.outputButtons, &outer.commLog, &outer.jogWindow, &outer.commError, &outer.syntaxError, &outer.keyPause, &outer.stopDialog, &outer.yesNoDialog, &outer.interactiveCommand, &outer.runFromLine, &outer.splash, &outer.terms, &outer.antiVirus, &outer.about, &outer.gridDialog, &outer.materialSize};
        EXPECT_EQ(Slots(gScreen), recording);
        {
            test::RecordingScreen inner;
            EXPECT_EQ(gScreen.shell, &inner.shell);
        }
        EXPECT_EQ(Slots(gScreen), recording);
    }
    EXPECT_EQ(Slots(gScreen), Slots(before));
    // A failed fatal check leaves the test by an early return; a thrown
    // exception unwinds the same way.
    try {
        test::RecordingScreen screen;
        throw std::runtime_error("check failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(Slots(gScreen), Slots(before));
}

TEST(Installed, PutsThePreviousOccupantBack) {
    test::TestClock outer;
    {
        test::TestClock inner;
        EXPECT_EQ(&GetClock(), &inner);
    }
    EXPECT_EQ(&GetClock(), &outer);
    test::RecordingDisplayView display;
    {
        test::Installed installed(gScreen.display, display);
        EXPECT_EQ(gScreen.display, &display);
    }
    EXPECT_EQ(gScreen.display, &SilentDisplayView());
}

TEST(TestClock, TimeMovesOnlyByPollsAndSleeps) {
    test::TestClock clock(86399.0);
    clock.SetTickPerRead(0);
    double m0 = GetClock().MonotonicSeconds();
    SleepMs(2000);
    EXPECT_DOUBLE_EQ(GetClock().MonotonicSeconds() - m0, 2.0);
    // Seconds since midnight wrap; the monotonic clock does not.
    EXPECT_NEAR(GetClock().SecondsSinceMidnight(), 1.0, 1e-9);
    EXPECT_EQ(GetClock().Now().day, 15);
    int pumped = 0;
    clock.OnPump([&] { ++pumped; });
    PumpEvents();
    EXPECT_EQ(pumped, 1);
}

TEST(ProgramFolder, OverrideThenEnvironment) {
    {
        test::TempFolder dir;
        EXPECT_EQ(ProgramFolder(), dir.Path());
    }
    setenv("QVKWN_HOME", "/opt/quarvik/", 1);
    EXPECT_EQ(ProgramFolder(), "/opt/quarvik");
    unsetenv("QVKWN_HOME");
}

// Pictures are looked up in the program folder over and over: what a lookup
// found is remembered, but never past a change of the folder's entries or of
// the folder itself.
TEST(ProgramFolder, FilesFoundRegardlessOfCaseAndFoundAgainAfterAChange) {
    test::TempFolder dir;
    dir.Write("OUT1-ON.ICO", "icon");
    bool isFile = false;
    EXPECT_EQ(FindInProgramFolder("\\out1-on.ico", &isFile), dir.File("OUT1-ON.ICO"));
    EXPECT_TRUE(isFile);
    EXPECT_EQ(FindInProgramFolder("/out1-on.ico"), dir.File("OUT1-ON.ICO"));  // remembered

    // Missing: the name as written, where a new file would go.
    EXPECT_EQ(FindInProgramFolder("cool-on.ico", &isFile), dir.File("cool-on.ico"));
    EXPECT_FALSE(isFile);
    dir.Write("Cool-On.ico", "icon");
    EXPECT_EQ(FindInProgramFolder("cool-on.ico", &isFile), dir.File("Cool-On.ico"));
    EXPECT_TRUE(isFile);
    std::remove(dir.File("OUT1-ON.ICO").c_str());
    EXPECT_EQ(FindInProgramFolder("out1-on.ico", &isFile), dir.File("out1-on.ico"));
    EXPECT_FALSE(isFile);

    // Another program folder answers for its own files.
    test::TempFolder other;
    other.Write("out1-on.ico", "icon");
    EXPECT_EQ(FindInProgramFolder("OUT1-ON.ICO", &isFile), other.File("out1-on.ico"));
    EXPECT_TRUE(isFile);
}

}  // namespace
}  // namespace qv
