#include "app/link/command_channel.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/link/comm_log.h"
#include "app/link/command_set.h"
#include "app/link/usb_transport.h"
#include "sim/card_sim.h"
#include "tests/link/link_fixture.h"
#include "tests/support/fake_hid_device.h"
#include "tests/support/installed.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"
#include "tests/support/temp_folder.h"

namespace qv::test {
namespace {

class CardChannel : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        gParams.ControllerType = "marivo plus";
    }
    RecordingScreen screen;
    ScriptedDialogs& dialogs = screen.dialogs;
    sim::CardSim card;
    Installed<DeviceChannel> installedCard{gDevices.deviceChannel, card};
};

TEST_F(CardChannel, CommandIsOneLineAndTheReplyFillsTheFields) {
    for (int i = 0; i < 7; ++i) gLink.ISParam[i] = 99;
    card.SetCounter(sim::kZ, 0);
    DriverSend(MoveCommand(0, 0, 100, 0));
    EXPECT_EQ(card.Written().back(), "m0,100,0,0\r\n");
    DriverGet("", "", false, true);
    EXPECT_EQ(gLink.CommandResponse, "M1,0");
    EXPECT_EQ(card.Counter(sim::kZ), 100);
    EXPECT_EQ(std::vector<int32_t>(gLink.ISParam, gLink.ISParam + 7), (std::vector<int32_t>{0, 1, 0, 0, 0, 0, 0}));
}

TEST_F(CardChannel, LetterCaseReachesTheCardAsWritten) {
    DriverSend("l5,3,-7,0");
    DriverSend("L5,3,-7,0");
    EXPECT_EQ(card.Commands(), (std::vector<std::string>{"l5,3,-7,0", "L5,3,-7,0"}));
    EXPECT_EQ(LoadCountersCommand(5, -7, 3, 0), "L5,3,-7,0");
}

TEST_F(CardChannel, NoReplyLeavesTheResponseEmptyAndTheFieldsAlone) {
    gLink.ISParam[2] = 4;
    card.Faults().noAnswer = 1;
    DriverSend("k640");
    DriverGet("", "", false, true);
    EXPECT_EQ(gLink.CommandResponse, "");
    EXPECT_EQ(gLink.ISParam[2], 4);
    EXPECT_TRUE(dialogs.Boxes().empty());
}

TEST_F(CardChannel, TrafficGoesToTheLogWhenSwitchedOn) {
    TempFolder folder;
    gManual.CommLogDriver = 1;
    DriverSend("k640");
    DriverGet("", "", false, true);
    EXPECT_EQ(folder.Read("CommLog.txt"), "< k640\r\n> K1,1\r\n");
    EXPECT_EQ(gLink.ISParam[2], 1);
}

TEST_F(CardChannel, DebugLogFollowsEachExchangeOnlyWhileTracing) {
    TempFolder folder;
    DriverSend("k640");
    DriverGet("", "", false, true);
    EXPECT_FALSE(std::filesystem::exists(folder.File("debug.txt")));

    gConfig.TraceOn = -1;
    DriverSend("k640", false);
    DriverGet("Y", "K", false, true);
    const std::string log = folder.Read("debug.txt");
    for (const char* line : {"DriverSend False: k640\r\n", "DriverGet expecting \"K\", wait Y\r\n",
                             "DriverGet done: K1,1\r\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line << " in:\n" << log;
}

TEST(ReplySplit, FieldsAreReadLenientlyAndRoundedHalfToEven) {
    struct Case {
        const char* reply;
        bool clear;
        std::vector<int32_t> fields;  // 0..6
    } cases[] = {
        {"M1,3", true, {0, 1, 3, 0, 0, 0, 0}},
        {"X2.5,3.5,-2.5", true, {0, 2, 4, -2, 0, 0, 0}},
        {"E1200,-35,0,17", false, {9, 1200, -35, 0, 17, 9, 9}},
        {"E1, ,x7,", false, {9, 1, 0, 7, 9, 9, 9}},   // trailing empty text is no field
        {"1,2,3,4,5,6,7,8", true, {0, 1, 2, 3, 4, 5, 6}},
        {"E99999999999", false, {9, 9, 9, 9, 9, 9, 9}},  // overflow ends the split
    };
    for (const auto& c : cases) {
        for (auto& f : gLink.ISParam) f = 9;
        SplitReplyFields(c.reply, c.clear);
        EXPECT_EQ(std::vector<int32_t>(gLink.ISParam, gLink.ISParam + 7), c.fields) << c.reply;
    }
}

using Qb710Channel = LinkFixture;

TEST_F(Qb710Channel, ClosedLinkSendsNothingAndReadsNothing) {
    gLink.QB710InUse = 0;
    gLink.ISParam[1] = 5;
    gLink.CommandResponse = "old";
    DriverSend("E");
    DriverGet("", "E", false, true);
    EXPECT_TRUE(port.Written().empty());
    EXPECT_EQ(gLink.CommandResponse, "");
    EXPECT_EQ(gLink.ISParam[1], 5);
}

TEST_F(Qb710Channel, WhatIsSentOnTheOpenLink) {
    struct Case {
        const char* command;
        int16_t cancelled;
        bool sent;
    } cases[] = {{"", 0, false}, {"m1,0,0,0", 1, false}, {"M1,0,0,0", 1, false}, {"Q", 1, true}, {"m1,0,0,0", 0, true}};
    for (const auto& c : cases) {
        gInterp.gProgramCancelled = c.cancelled;
        size_t before = port.Written().size();
        DriverSend(c.command);
        EXPECT_EQ(port.Written().size() > before, c.sent) << c.command << " cancelled=" << c.cancelled;
        if (c.sent) DriverGet("", std::string(1, c.command[0]), false, true);
    }
    EXPECT_EQ(board.Commands(), (std::vector<std::string>{"Q", "M1,0,0,0"}));
}

// A command the channel does not send (an empty one, a move while the run
// is stopped) gets no answer: the read made for it returns at once, empty,
// asking nothing, and the answer of an earlier command still on its way
// goes to no one. The next command's read takes its own answer.
TEST_F(Qb710Channel, ACommandLeftOutIsNotAwaited) {
    struct Case {
        const char* command;
        int16_t cancelled;
    } cases[] = {{"", 0}, {"m1,0,0,0", -1}, {"M1,0,0,0", -1}};
    board.Machine().SetCounter(sim::kX, 1200);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        gInterp.gProgramCancelled = 0;
        SendAndGet("V1000");
        ASSERT_EQ(gLink.CommandResponse.substr(0, 1), "V");
        gInterp.gProgramCancelled = c.cancelled;
        const double start = clock.Elapsed();
        SendAndGet(c.command);
        DriverGet("", "M", false, true);
        EXPECT_EQ(gLink.CommandResponse, "");
        EXPECT_EQ(clock.Elapsed(), start) << "nothing was waited for";
        EXPECT_TRUE(dialogs.Boxes().empty()) << dialogs.LastMessageText();
        SendAndGet("E");
        EXPECT_EQ(gLink.CommandResponse.substr(0, 5), "E1200");
    }
    EXPECT_EQ(board.Commands(), (std::vector<std::string>{"V1000", "E", "V1000", "E", "V1000", "E"}));
}

// A command written past DriverSend (the contour buffer's brackets come
// onto the line through WriteToBoard) after one the channel left out is
// answered: its read waits for that answer and takes it.
TEST_F(Qb710Channel, ACommandWrittenAfterOneLeftOutIsAwaited) {
    board.Machine().SetCounter(sim::kX, 1200);
    SendAndGet("");
    WriteToBoard("E");
    DriverGet("", "E", false, true);
    EXPECT_EQ(gLink.CommandResponse.substr(0, 5), "E1200");
    EXPECT_TRUE(dialogs.Boxes().empty()) << dialogs.LastMessageText();
    SendAndGet("V1000");
    EXPECT_EQ(gLink.CommandResponse.substr(0, 1), "V");
    EXPECT_EQ(board.Commands(), (std::vector<std::string>{"E", "V1000"}));
}

TEST_F(Qb710Channel, CounterReplySplitsOnlyWhenEIsAwaited) {
    board.Machine().SetCounter(sim::kX, 1200);
    board.Machine().SetCounter(sim::kZ, -35);
    board.Machine().SetCounter(sim::kA, 17);
    gParams.ControllerType = "Qb710";
    DriverSend("E");
    DriverGet("", "L", false, false);
    EXPECT_EQ(gLink.CommandResponse, "E1200,-35,0,17,0");
    EXPECT_EQ(gLink.ISParam[1], 0);
    DriverSend("e");
    DriverGet("", "e", false, true);
    EXPECT_EQ(std::vector<int32_t>(gLink.ISParam + 1, gLink.ISParam + 5), (std::vector<int32_t>{1200, -35, 0, 17}));
}

TEST_F(Qb710Channel, OpenContourBufferAnswersMovesWithTheLetter) {
    gLink.mContinuousContour.OpenParenIssued = -1;
    // Straight onto the link: the contour policy would close the buffer
    // for a command other than a velocity or a move.
    qbXmitPacket("?", 1, 1);
    DriverGet("", "m", false, false);
    EXPECT_EQ(gLink.CommandResponse, "m");
}

TEST_F(Qb710Channel, TimeOutWithoutDialogReadsSixTimes) {
    board.Faults().noAnswer = 1;
    DriverSend("E");
    double start = clock.Elapsed();
    DriverGet("", "E", false, false);
    EXPECT_EQ(gLink.CommandResponse, "");
    EXPECT_TRUE(dialogs.Boxes().empty());
    // The first read waits out the idle limit; the five retries end at once.
    EXPECT_GE(clock.Elapsed() - start, 5.0);
    EXPECT_LT(clock.Elapsed() - start, 5.5);
    EXPECT_EQ(gLink.QB710InUse, 1);
}

// Yes goes on waiting for the command's answer: a board that stays silent
// is asked about after each wait, six reads in all, and the read then ends
// with nothing left outstanding.
TEST_F(Qb710Channel, TimeOutAnsweredYesWaitsAgainForTheSameAnswer) {
    board.Faults().noAnswer = 1;
    for (int i = 0; i < 6; ++i) dialogs.Answer(vbYes);
    DriverSend("E");
    const double start = clock.Elapsed();
    DriverGet("", "E", false, true);
    auto boxes = dialogs.Messages();
    ASSERT_EQ(boxes.size(), 6u);
    const std::string text =
        "QB710 Communication Error. \r\n\r\n     Response = \"\"\r\n     Status = -100\r\n     Message = "
        "\"Exceeded 5 Second Timeout.\"     \r\n\r\nCheck power, cables and re-start software!\r\n\r\n"
        "Continue QB710 communications?";
    for (const auto& box : boxes) {
        EXPECT_EQ(box.text, text);
        EXPECT_EQ(box.style, vbYesNo + vbCritical);
        EXPECT_EQ(box.title, "System Message");
    }
    EXPECT_GE(clock.Elapsed() - start, 30.0);
    EXPECT_EQ(gLink.CommandResponse, "");
    EXPECT_EQ(gLink.ResponseOutstanding, 0);
    EXPECT_EQ(gLink.QB710InUse, 1);
    EXPECT_EQ(board.Commands(), std::vector<std::string>{"E"});
}

// A board that was silent answers once it listens again: the answer that
// comes while the question is open is taken at the first Yes.
TEST_F(Qb710Channel, AnAnswerThatComesWhileTheQuestionIsOpenIsTakenAtTheFirstYes) {
    board.Machine().SetCounter(sim::kX, 1200);
    port.Pause();
    dialogs.onMessage = [this](const RecordedBox&) { port.Resume(); };
    dialogs.Answer(vbYes);
    DriverSend("E");
    DriverGet("", "E", false, true);
    EXPECT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(gLink.CommandResponse, "E1200,0,0,0,0");
    EXPECT_EQ(gLink.ISParam[1], 1200);
    EXPECT_EQ(gLink.ResponseOutstanding, 0);
}

// A reply that comes after its read gave up is never taken for the answer of
// a later command, whether it arrived before that command went out or after:
// the later command gets its own answer, and the link stays in step.
TEST_F(Qb710Channel, ALateReplyIsNeverTakenForALaterCommandsAnswer) {
    const struct {
        const char* name;
        bool lateBeforeSend;  // the late reply is in before the next command goes out
        const char* next;
        const char* reply;
    } cases[] = {
        {"the pendant question, the late counter reply in before it", true, "$", "$0"},
        {"the pendant question, the late counter reply coming after it", false, "$", "$0"},
        {"a new counter read, the old reading in before it", true, "E", "E200,0,0,0,0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.Clear();
        board.Machine().SetCounter(sim::kX, 100);
        port.Pause();
        DriverSend("E");
        DriverGet("", "E", false, false);
        ASSERT_EQ(gLink.CommandResponse, "");
        if (c.lateBeforeSend) port.Resume();  // the board answers "E100,..." now
        board.Machine().SetCounter(sim::kX, 200);
        DriverSend(c.next);
        if (!c.lateBeforeSend) port.Resume();
        DriverGet("", c.next, false, true);
        EXPECT_EQ(gLink.CommandResponse, c.reply);
        SendAndGet("E");
        EXPECT_EQ(gLink.CommandResponse, "E200,0,0,0,0");
        EXPECT_TRUE(dialogs.Boxes().empty());
    }
}

TEST_F(Qb710Channel, TimeOutAnsweredNoTakesTheProgramOffLine) {
    board.Faults().noAnswer = 1;
    gInterp.ProgramRunning = -1;
    dialogs.Answer(vbNo);
    DriverSend("E");
    DriverGet("", "E", false, true);
    EXPECT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(gLink.QB710InUse, 0);
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    EXPECT_EQ(gDisplay.MachineMode, 0);
    EXPECT_EQ(gDisplay.GraphicsMode, 1);
}

TEST_F(Qb710Channel, WaitFlagYPausesAfterTheRead) {
    DriverSend("Q");
    double start = clock.Elapsed();
    DriverGet("Y", "Q", true, true);
    EXPECT_GE(clock.Elapsed() - start, 0.05);
    EXPECT_GT(clock.PumpCount(), 0);
}

// SendAndGet awaits the letter the command table gives: a stale report of
// another letter ahead of the answer is read past.
TEST(SendAndGet, AwaitsTheLetterOfTheCommandTable) {
    ResetProgramState();
    TestClock clock;
    RecordingScreen screen;
    FakeHidDevice device;
    device.responder = [](const std::string& command) {
        if (command == "E1") return std::string("E5,0,0,0");
        if (command == ">52") return std::string(">1");
        if (command == "/") return std::string("/0");
        return std::string();
    };
    gParams.ControllerType = "QB710";
    ASSERT_TRUE(FindControllerHid(true));
    gLink.QB710InUse = 1;
    gLink.qbport = 0;
    struct Case {
        const char* command;
        const char* stale;
        const char* reply;
    } cases[] = {{"e1", "S1", "E5,0,0,0"}, {">52", "E1,2,3,4", ">1"}, {"/", "$0", "/0"}};
    for (const Case& c : cases) {
        device.QueueReport(device.ReportOf(c.stale));
        SendAndGet(c.command);
        EXPECT_EQ(gLink.CommandResponse, c.reply) << c.command;
    }
    // A command answered by no report reads nothing and waits for nothing.
    const int reads = device.reads;
    SendAndGet("J0");
    EXPECT_EQ(device.reads, reads);
    EXPECT_EQ(gLink.CommandResponse, "");
    EXPECT_TRUE(screen.dialogs.Boxes().empty());
    ResetProgramState();
}

TEST_F(CardChannel, SendAndGetReadsTheCardsReplyLine) {
    SendAndGet("k640");
    EXPECT_EQ(card.Commands(), (std::vector<std::string>{"k640"}));
    EXPECT_EQ(gLink.CommandResponse, "K1,1");
    EXPECT_EQ(gLink.ISParam[2], 1);
}

TEST(CommandSet, BuildersAndUsbReplies) {
    EXPECT_EQ(MoveCommand(0, 0, 100, 0), "m0,100,0,0");
    EXPECT_EQ(BuildCommand("f", {1000, 2000, 50000}), "f1000,2000,50000");
    for (const char* quiet : {"M1", "f1", "v5", "{", "}", "Q", "j0", "I1", "G1", "d1", "b1", "L1", "c1,1", "p1,3,2", "a1"})
        EXPECT_FALSE(UsbCommandHasReply(quiet)) << quiet;
    for (const char* answered : {"E", "e1", "S", "s", "/", "[", "$", ">50", "?", "%", "X1"})
        EXPECT_TRUE(UsbCommandHasReply(answered)) << answered;
    ASSERT_NE(FindCommand("e1"), nullptr);
    EXPECT_STREQ(FindCommand("e1")->command, "e1");
    EXPECT_STREQ(FindCommand("(30")->reply, "(");
    EXPECT_STREQ(FindCommand("k640")->reply, "line");
}

}  // namespace
}  // namespace qv::test
