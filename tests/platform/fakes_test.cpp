// The shared fakes are used by every other test: make sure they behave.
#include <gtest/gtest.h>

#include "platform/program_folder.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_clock.h"

namespace qv {
namespace {

TEST(ScriptedDialogs, AnswersInOrderThenDefaultButton) {
    test::ScriptedDialogs dialogs;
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
    test::ScriptedDialogs dialogs;
    dialogs.AnswerInput("12");
    dialogs.CancelInput();
    dialogs.AnswerFile(std::string("/tmp/a.qvs"));
    EXPECT_EQ(GetDialogs().InputBox("Speed", "T", "0").text, "12");
    EXPECT_TRUE(GetDialogs().InputBox("Speed", "T", "0").cancelled);
    EXPECT_EQ(GetDialogs().InputBox("Speed", "T", "7").text, "7");
    EXPECT_EQ(GetDialogs().OpenFile({}), std::optional<std::string>("/tmp/a.qvs"));
    EXPECT_EQ(GetDialogs().SaveFile({}), std::nullopt);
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

}  // namespace
}  // namespace qv
