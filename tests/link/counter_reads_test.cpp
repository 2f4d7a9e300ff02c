#include "app/link/counter_reads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

#include "app/display/main_controls.h"
#include "app/display/status_bar.h"
#include "app/link/command_channel.h"
#include "app/link/command_set.h"
#include "app/link/tool_position.h"
#include "app/mainwin/state.h"
#include "sim/card_sim.h"
#include "tests/link/axis_scale.h"
#include "tests/link/link_fixture.h"
#include "tests/support/fake_hid_device.h"
#include "tests/support/installed.h"

#include "app/link/usb_transport.h"

namespace qv::test {
namespace {

// 2000 steps per unit on X, Y and Z; 10 steps per degree on A.
void ScaleAxes() {
    Use2000StepsPerUnit(10);
    gInterp.RotaryScale = 1;
}

class CounterReads : public LinkFixture {
protected:
    void SetUp() override {
        LinkFixture::SetUp();
        ScaleAxes();
    }
    int CountCommands(const std::string& text) const {
        int n = 0;
        for (const auto& c : board.Commands()) n += c == text;
        return n;
    }
};

TEST_F(CounterReads, ParserFillsFieldsAndPosition) {
    struct Case {
        const char* reply;
        std::vector<int32_t> fields;  // 1..5 after the parse (all 7 before)
        float x, z, y, a;
    } cases[] = {
        {"E2000,400,-1000,0", {2000, 400, -1000, 0, 7}, 1.0f, 0.2f, -0.5f, 0.0f},
        {"e2000,400,-1000,30,12", {2000, 400, -1000, 30, 12}, 1.0f, 0.2f, -0.5f, 3.0f},
        {"4000,0,0,0,", {4000, 0, 0, 0, 0}, 2.0f, 0, 0, 0},           // empty last field counts as 0
        {"E2000,400,-1000", {7, 7, 7, 7, 7}, 9, 9, 9, 9},              // three fields: nothing changes
        {"E1000.5,1001.5,0,0", {1000, 1002, 0, 0, 7}, 0.5f, 0.501f, 0, 0},
        {"QB710 version 1.0", {7, 7, 7, 7, 7}, 9, 9, 9, 9},
    };
    for (const auto& c : cases) {
        int32_t fields[7] = {7, 7, 7, 7, 7, 7, 7};
        gLink.mxpos = gLink.mypos = gLink.mzpos = gLink.mapos = 9;
        ParseCounterResponse(c.reply, fields);
        EXPECT_EQ(std::vector<int32_t>(fields + 1, fields + 6), c.fields) << c.reply;
        EXPECT_FLOAT_EQ(gLink.mxpos, c.x) << c.reply;
        EXPECT_FLOAT_EQ(gLink.mzpos, c.z) << c.reply;
        EXPECT_FLOAT_EQ(gLink.mypos, c.y) << c.reply;
        EXPECT_FLOAT_EQ(gLink.mapos, c.a) << c.reply;
    }
}

TEST_F(CounterReads, ReadCountersTakesTheBoardsCounters) {
    board.Machine().SetCounter(sim::kX, 2000);
    board.Machine().SetCounter(sim::kZ, 400);
    board.Machine().SetCounter(sim::kY, -1000);
    ReadCounters();
    EXPECT_FLOAT_EQ(gLink.mxpos, 1.0f);
    EXPECT_FLOAT_EQ(gLink.mzpos, 0.2f);
    EXPECT_FLOAT_EQ(gLink.mypos, -0.5f);
    EXPECT_EQ(board.Commands(), (std::vector<std::string>{"E"}));
    EXPECT_TRUE(dialogs.Boxes().empty());

    // Graphic mode or a closed link read nothing.
    gDisplay.MachineMode = 0;
    ReadCounters();
    gDisplay.MachineMode = 1;
    gLink.QB710InUse = 0;
    ReadCounters();
    EXPECT_EQ(board.Commands().size(), 1u);
}

TEST_F(CounterReads, MoveRunsAtTheCommandedRateAndTheCountersFollow) {
    DriverSend("v1000");
    DriverGet("", "V", false, true);
    DriverSend(MoveCommand(2000, 500, 0, 0));
    DriverGet("", "M", false, true);
    clock.Advance(1.0);
    ReadCounters();
    EXPECT_NEAR(gLink.mxpos, 0.5f, 0.01f);  // 1000 of 2000 steps after one second
    clock.Advance(2.0);
    ReadCounters();
    EXPECT_FLOAT_EQ(gLink.mxpos, 1.0f);
    EXPECT_FLOAT_EQ(gLink.mypos, 0.25f);
}

TEST_F(CounterReads, StableReadEndsWhenTwoReadingsAgree) {
    board.Machine().SetCounter(sim::kX, 10);
    gLink.CommandResponse = "";
    EXPECT_EQ(chkQB_Count("N"), CounterCheck::Settled);
    EXPECT_EQ(CountCommands("E"), 2);
    EXPECT_EQ(gLink.ISParam2[1], 10);
    EXPECT_EQ(gLink.CommandResponse, "10,0,0,0,0");
    EXPECT_EQ(StatusText(2), "STATUS: Idle");
    // The window was greyed for the read and given back.
    EXPECT_EQ(Menu(MenuId::mnuFile).Enabled, -1);
    EXPECT_EQ(Control(ControlId::CncDisp).Enabled, -1);

    // A reply equal to the one read before the call ends after one pass.
    chkQB_Count("N");
    EXPECT_EQ(CountCommands("E"), 3);
}

TEST_F(CounterReads, StableReadGivesUpOnCountersThatNeverSettle) {
    // A motor that keeps running: no two readings agree.
    DriverSend("V40000");
    DriverGet("", "V", false, true);
    DriverSend("M2000000000,0,0,0");
    DriverGet("", "M", false, true);
    EXPECT_EQ(chkQB_Count("N"), CounterCheck::Unsettled);
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].text,
              "The QB710 counters did not settle: no two readings in a row agreed.\r\r"
              "The position shown may not be where the machine stands.");
    // At most 1000 readings or 15 seconds.
    EXPECT_LE(CountCommands("E"), 1000);
    EXPECT_LT(clock.Elapsed(), kCounterSettleSeconds + 1);
    EXPECT_EQ(StatusText(2), "STATUS: Idle");
    EXPECT_EQ(Control(ControlId::CncDisp).Enabled, -1);  // the window is given back

    // A link the operator takes off line ends the reads without that message.
    board.Faults().noAnswer = -1;
    dialogs.Answer(vbNo);
    EXPECT_EQ(chkQB_Count("N"), CounterCheck::Unanswered);
    EXPECT_EQ(gLink.QB710InUse, 0);
    EXPECT_EQ(dialogs.Messages().size(), 2u);  // the communication question only
}

// A board that answers nothing (every question answered Yes) is read until
// the bounds, but nothing was read: the fields keep an earlier reading, and
// the read says so.
TEST_F(CounterReads, StableReadOfASilentBoardReadsNothing) {
    board.Machine().SetCounter(sim::kX, 10);
    EXPECT_EQ(chkQB_Count("N"), CounterCheck::Settled);
    ASSERT_EQ(gLink.ISParam2[1], 10);
    board.Machine().SetCounter(sim::kX, 30);
    board.Faults().noAnswer = -1;
    EXPECT_EQ(chkQB_Count("N"), CounterCheck::Unanswered);
    EXPECT_EQ(gLink.ISParam2[1], 10);
    EXPECT_EQ(gLink.QB710InUse, 1);
    EXPECT_EQ(StatusText(2), "STATUS: Idle");
}

TEST_F(CounterReads, LimitQueryLeavesTheResultCode) {
    // A closed switch at status bit k comes back as the move result k + 1
    // (1 X minus, 2 X plus, .. 8 A plus), whatever the query calls it.
    struct Case {
        int bit;          // closed switch, -1 none
        const char* query;
        bool shieldOpen;
        int32_t field2;
    } cases[] = {{0, "/", false, 1}, {1, "/", false, 2}, {2, "/", false, 3}, {3, "/", false, 4},
                 {4, "/", false, 5}, {5, "/", false, 6}, {6, "/", false, 7}, {7, "/", false, 8},
                 {-1, "/", false, 99}, {-1, "[", true, 51}, {-1, "[", false, 99}};
    for (const auto& c : cases) {
        board.Machine() = sim::Qb710Machine{};
        if (c.bit >= 0) board.Machine().SetLimitSwitch(c.bit, true);
        board.Machine().SetShieldOpen(c.shieldOpen);
        gLink.ISParam[2] = 99;
        QueryLimitStatus(c.query);
        EXPECT_EQ(gLink.ISParam[2], c.field2) << c.query << " bit " << c.bit;
    }
}

TEST_F(CounterReads, RegisterBits) {
    board.Machine().SetRegister(52, 1);
    board.Machine().SetRegister(50, 3);
    board.Machine().SetRegister(16327, 2);
    board.Machine().SetRegister(47, -1);
    EXPECT_EQ(ReadRegisterBit(0), 1);
    EXPECT_EQ(ReadRegisterBit(1), 0);
    EXPECT_EQ(ReadRegisterBit(2), 1);
    EXPECT_EQ(ReadRegisterBit(3), 0);
    EXPECT_EQ(ReadRegisterBit(4), 1);
    EXPECT_EQ(ReadRegisterBit(5), 0);
    EXPECT_EQ(CountCommands(">52"), 5);
    // One clear bit among the ten readings of selector 0 gives 0.
    board.Machine().SetRegister(52, 0);
    EXPECT_EQ(ReadRegisterBit(0), 0);
}

TEST_F(CounterReads, CardCountersComeFromFieldsTwoToFive) {
    sim::CardSim card;
    Installed installedCard(gDevices.deviceChannel, card);
    gParams.ControllerType = "KORVELD";
    card.SetCounter(sim::kX, 4000);
    card.SetCounter(sim::kZ, -200);
    card.SetCounter(sim::kY, 1000);
    card.SetCounter(sim::kA, 90);
    ReadCounters();
    EXPECT_EQ(card.Commands(), (std::vector<std::string>{"e"}));
    EXPECT_FLOAT_EQ(gLink.mxpos, 2.0f);
    EXPECT_FLOAT_EQ(gLink.mzpos, -0.1f);
    EXPECT_FLOAT_EQ(gLink.mypos, 0.5f);
    EXPECT_FLOAT_EQ(gLink.mapos, 9.0f);
}

// After a stop the position kept is the last poll before it: the moves that
// follow read the controller's counters first, once. A counter reply, the
// board's or a card's, makes the position the controller's again; only a
// read that got no reply leaves it to be read at the next move.
TEST_F(CounterReads, AfterAStopTheCountersAreReadOnceForTheMovesThatFollow) {
    struct Case {
        const char* controller;
        int unanswered;  // counter reads the card leaves unanswered
        int reads;       // counter queries for three moves after the stop
    } cases[] = {
        {"QB710", 0, 1},
        {"KORVELD", 0, 1},
        {"MARIVO PLUS", 0, 1},
        {"KORVELD", 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.controller) + ", unanswered " + std::to_string(c.unanswered));
        sim::CardSim card;
        Installed installedCard(gDevices.deviceChannel, card);
        gParams.ControllerType = c.controller;
        const std::string query = ControllerIsQB710() ? "E" : "e";
        SendAndGet("Q");
        ASSERT_NE(gLink.PositionBeforeStop, 0);
        card.Faults().noAnswer = c.unanswered;
        const int before = CountCommands(query);
        for (int move = 0; move < 3; ++move) EXPECT_TRUE(ConfirmPositionBeforeMove());
        const int reads = ControllerIsQB710() ? CountCommands(query) - before
                                              : static_cast<int>(std::count(card.Commands().begin(),
                                                                            card.Commands().end(), query));
        EXPECT_EQ(reads, c.reads);
        EXPECT_EQ(gLink.PositionBeforeStop, 0);
    }
}

TEST_F(CounterReads, DrainKeepsTheLastCounterReply) {
    qbXmitPacket("?", 1, 1);
    ProcessQB_Buf(false);
    EXPECT_EQ(gLink.CommandResponse, "?QB710 Simulator 1.00");
    // A counter reply taken by the drain also sets the fields and the position.
    board.Machine().SetCounter(sim::kX, 2000);
    board.Machine().SetCounter(sim::kY, -1000);
    qbXmitPacket("E", 1, 1);
    ProcessQB_Buf(false);
    EXPECT_EQ(gLink.CommandResponse, "E2000,0,-1000,0,0");
    EXPECT_EQ(gLink.ISParam[1], 2000);
    EXPECT_EQ(gLink.ISParam[3], -1000);
    EXPECT_FLOAT_EQ(gLink.mxpos, 1.0f);
    EXPECT_FLOAT_EQ(gLink.mypos, -0.5f);

    // The contour flush sends only while contouring is on.
    const size_t before = board.Commands().size();
    FlushContourBuffer();
    EXPECT_EQ(board.Commands().size(), before);
    gLink.ContinuousContour = -1;
    FlushContourBuffer();
    EXPECT_EQ(board.Commands().back(), "E");
}

TEST_F(CounterReads, StableReadFollowsAMoveUntilItStops) {
    DriverSend("v1000");
    DriverGet("", "V", false, true);
    DriverSend(MoveCommand(2000, 0, 0, 0));
    DriverGet("", "M", false, true);
    chkQB_Count("Y");
    // Readings 0.05 s apart differ while the axis runs; the read ends only
    // once two agree, at the end of the two-second move.
    EXPECT_GT(CountCommands("E"), 20);
    EXPECT_EQ(gLink.ISParam2[1], 2000);
    EXPECT_EQ(gLink.ISParam2[5], 0);
    EXPECT_FLOAT_EQ(gLink.mxpos, 1.0f);
    EXPECT_FALSE(board.Machine().Moving());
}

// The USB reply stream, where stale reports can pile up ahead of a reply.
class UsbReplyStream : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        ScaleAxes();
        gParams.ControllerType = "QB710";
        gDisplay.MachineMode = 1;
        device.responder = [this](const std::string& command) {
            commands.push_back(command);
            if (!UsbCommandHasReply(command)) return std::string();
            if (command == "E") return std::string("E2000,400,-1000,30");
            if (command[0] == '>') return registerReplies.empty() ? std::string(">1") : Next(registerReplies);
            return command.substr(0, 1);
        };
        ASSERT_TRUE(FindControllerHid(true));
        gLink.QB710InUse = 1;
        gLink.qbport = 0;
    }
    void TearDown() override { ResetProgramState(); }
    static std::string Next(std::deque<std::string>& q) {
        std::string s = q.front();
        q.pop_front();
        return s;
    }

    TestClock clock;
    RecordingScreen screen;
    ScriptedDialogs& dialogs = screen.dialogs;
    FakeHidDevice device;
    std::vector<std::string> commands;
    std::deque<std::string> registerReplies;
};

TEST_F(UsbReplyStream, CounterReadKeepsTheNewestCounterReply) {
    // Two stale reports wait ahead of the answer to "E": a pendant reply and
    // an older counter reply. The read passes both and keeps the newest.
    device.QueueReport(device.ReportOf("$0"));
    device.QueueReport(device.ReportOf("E100,0,0,0"));
    ReadCounters();
    EXPECT_EQ(commands, (std::vector<std::string>{"E"}));
    EXPECT_EQ(gLink.CommandResponse, "E2000,400,-1000,30");
    EXPECT_EQ(std::vector<int32_t>(gLink.ISParam + 1, gLink.ISParam + 5), (std::vector<int32_t>{2000, 400, -1000, 30}));
    EXPECT_FLOAT_EQ(gLink.mxpos, 1.0f);
    EXPECT_FLOAT_EQ(gLink.mzpos, 0.2f);
    EXPECT_FLOAT_EQ(gLink.mypos, -0.5f);
    EXPECT_FLOAT_EQ(gLink.mapos, 3.0f);
    EXPECT_TRUE(dialogs.Boxes().empty());
}

TEST_F(UsbReplyStream, RegisterSelectorZeroNeedsAllTenReadingsSet) {
    // The queries alternate ">52", ">50"; one clear bit anywhere among the ten gives 0.
    for (int clear = -1; clear < 10; ++clear) {
        registerReplies.clear();
        for (int i = 0; i < 10; ++i) registerReplies.push_back(i == clear ? ">2" : ">3");
        commands.clear();
        EXPECT_EQ(ReadRegisterBit(0), clear < 0 ? 1 : 0) << "clear reading " << clear;
        EXPECT_EQ(commands, (std::vector<std::string>{">52", ">50", ">52", ">50", ">52", ">50", ">52", ">50", ">52",
                                                      ">50"}));
    }
}

}  // namespace
}  // namespace qv::test
