#include "app/link/usb_transport.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/config/state.h"
#include "app/vb/vb.h"
#include "app/display/state.h"
#include "app/display/status_bar.h"
#include "app/interp/state.h"
#include "app/link/accumulated_errors.h"
#include "app/link/command_channel.h"
#include "app/link/command_set.h"
#include "app/link/state.h"
#include "app/mainwin/state.h"
#include "platform/mouse_pointer.h"
#include "tests/support/fake_hid_device.h"
#include "tests/support/recording_screen.h"
#include "tests/link/axis_scale.h"
#include "tests/support/program_state.h"
#include "tests/support/test_clock.h"

namespace qv {
namespace {

using test::FakeHidDevice;

std::string Bytes(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s.push_back(static_cast<char>(b));
    return s;
}

TEST(UsbReportTest, OutputReportLayout) {
    struct Case {
        std::string command;
        int length;
        std::string report;
    };
    const Case cases[] = {
        {"e1", 9, Bytes({0x00, 0x45, 0x31, 0, 0, 0, 0, 0, 0})},
        {"m1,2,3,4", 9, Bytes({0x00, 'M', '1', ',', '2', ',', '3', ',', '4'})},   // exactly L - 1
        {"m1,2,3,45", 9, Bytes({0x00, 'M', '1', ',', '2', ',', '3', ',', '4'})},  // one more is cut
        {"", 3, Bytes({0, 0, 0})},
        {"Q", 0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(BuildOutputReport(c.command, c.length), c.report) << c.command;
}

TEST(UsbReportTest, InputReportText) {
    struct Case {
        std::string report;
        std::string text;
    };
    const Case cases[] = {
        {std::string("\0E100,0,0,0\0\0\0\0", 16), "E100,0,0,0"},
        // No NUL among bytes 1 to M - 2: all of them; the last byte never counts.
        {std::string("\x01" "ABCDE", 6), "ABCD"},
        {std::string("\0\0XYZ\0", 6), ""},
        {std::string("\0", 1), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(InputReportText(c.report), c.text);
    EXPECT_EQ(BytesToHex(Bytes({0x00, 0x45, 0xFF})), "00 45 FF ");
}

// A board on USB with its four counters (motor order X, Z, Y, A). Commands
// the board does not answer on USB get no report.
struct UsbBoard {
    int32_t counters[4] = {0, 0, 0, 0};
    std::vector<std::string> commands;

    std::string Answer(const std::string& command) {
        commands.push_back(command);
        if (command.empty()) return "";
        if (command[0] == 'L') {
            const std::string args = command.substr(1);
            size_t start = 0;
            for (int i = 0; i < 4; ++i) {
                size_t comma = args.find(',', start);
                counters[i] = std::atoi(args.substr(start, comma - start).c_str());
                start = comma == std::string::npos ? args.size() : comma + 1;
            }
        }
        if (!UsbCommandHasReply(command)) return "";
        if (command[0] == 'E')
            return "E" + std::to_string(counters[0]) + "," + std::to_string(counters[1]) + "," +
                   std::to_string(counters[2]) + "," + std::to_string(counters[3]);
        if (command == "?") return "?QB710 V3.1";
        if (command == "%") return "%4096";
        return command.substr(0, 1);
    }
};

class UsbTransportTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::ResetProgramState();
        gParams.ControllerType = "QB710";
        gParams.ControllerComPort = 0;
        test::Use2000StepsPerUnit(100);
        gParams.MaxStepRate = 150000;
        gParams.maxspeed = 1000;
        gParams.maxrampedspeed = 5000;
        gParams.RampRate = 20000;
        gParams.XBacklashDir = gParams.YBacklashDir = gParams.ZBacklashDir = gParams.ABacklashDir = 1;
        gDisplay.MachineMode = 1;
        device_.responder = [this](const std::string& c) { return board_.Answer(c); };
        ASSERT_TRUE(FindControllerHid(false));
        gLink.QB710InUse = 1;
        gLink.qbport = 0;
    }

    // Pulls the cable and plugs it back in: the open handle is dead, a new
    // search finds the board.
    void PullAndReplug() {
        device_.Unplug();
        device_.Plug();
    }

    std::vector<std::string> CommandsSince(size_t from) const {
        return std::vector<std::string>(device_.commands.begin() + static_cast<long>(from), device_.commands.end());
    }

    test::TestClock clock_;
    test::RecordingScreen screen_;
    test::ScriptedDialogs& dialogs_ = screen_.dialogs;
    UsbBoard board_;
    FakeHidDevice device_;
};

TEST_F(UsbTransportTest, CommandsWithoutReplyAreNotRead) {
    for (const char* command : {"Q", "m0,100,0,0", "v2000", "f1,2,3", "j0", "L1,2,3,4", "a1,1,1,1,1", "{", "}"}) {
        const int readsBefore = device_.reads;
        DriverSend(command, true);
        DriverGet("", std::string(1, command[0]), false, true);
        EXPECT_EQ(gLink.CommandResponse, "") << command;
        EXPECT_EQ(device_.reads, readsBefore) << command;
    }
    EXPECT_EQ(device_.commands.front(), "Q");
    EXPECT_EQ(device_.commands[1], "M0,100,0,0");  // upper-cased on the wire
    EXPECT_TRUE(dialogs_.Messages().empty());
}

TEST_F(UsbTransportTest, EmptyReplyIsNotRetriedWhateverLetterIsAwaited) {
    // The board stays silent on a command that normally answers: one read that
    // waits in vain, then the channel gives up without asking the operator.
    device_.responder = nullptr;
    gLink.CommandResponse = "old";
    DriverSend("E", true);
    const int before = device_.reads;
    DriverGet("", "E", false, true);
    EXPECT_EQ(device_.reads - before, 1);
    EXPECT_EQ(gLink.CommandResponse, "");
    EXPECT_TRUE(dialogs_.Messages().empty());

    // A report with the wrong letter is retried, up to five more reads.
    for (int i = 0; i < 7; ++i) device_.QueueReport(device_.ReportOf("S1"));
    DriverSend("E", true);
    const int again = device_.reads;
    DriverGet("", "E", false, true);
    EXPECT_EQ(device_.reads - again, 6);
    EXPECT_EQ(gLink.CommandResponse, "S1");
}

TEST_F(UsbTransportTest, CounterReplyComesBackInOneReport) {
    board_.counters[0] = 100;
    DriverSend("e", true);
    DriverGet("", "E", false, true);
    EXPECT_EQ(gLink.CommandResponse, "E100,0,0,0");
    EXPECT_EQ(gLink.ISParam[1], 100);
    EXPECT_EQ(device_.reports.back().size(), 65u);
    EXPECT_EQ(device_.reports.back().substr(0, 3), std::string("\0E\0", 3));
}

TEST_F(UsbTransportTest, ReadRetriesEmptyReportsUpToTheLimitButNotATimeOut) {
    device_.responder = nullptr;
    // Two empty reports, then the reply: three reads.
    device_.QueueReport(device_.ReportOf(""));
    device_.QueueReport(device_.ReportOf(""));
    device_.QueueReport(device_.ReportOf("S12"));
    int before = device_.reads;
    EXPECT_EQ(ReadReport(50), "S12");
    EXPECT_EQ(device_.reads - before, 3);
    // Empty reports beyond the limit give an empty reply.
    for (int i = 0; i < 3; ++i) device_.QueueReport(device_.ReportOf(""));
    before = device_.reads;
    EXPECT_EQ(ReadReport(3), "");
    EXPECT_EQ(device_.reads - before, 3);
    // Nothing within the 10 ms wait: one read, empty reply.
    before = device_.reads;
    EXPECT_EQ(ReadReport(50), "");
    EXPECT_EQ(device_.reads - before, 1);
}

TEST_F(UsbTransportTest, InvalidHandleClosesTheDevice) {
    device_.Close();  // the handle is gone: the next write fails with 6
    WriteReport("E");
    EXPECT_FALSE(device_.IsOpen());
    EXPECT_EQ(device_.LastError(), 6);
    EXPECT_TRUE(dialogs_.Messages().empty());
    EXPECT_EQ(gLink.QB710InUse, 1);
}

TEST_F(UsbTransportTest, PulledCableWithCountersUnchanged) {
    board_.counters[0] = 2000;  // X 1 inch
    board_.counters[2] = -1000;  // Y -0.5
    gLink.mxpos = 1;
    gLink.mypos = -0.5f;
    SetStatusText(2, "STATUS: Idle");
    PullAndReplug();
    const size_t from = device_.commands.size();
    DriverSend("E", true);  // the write fails with 1167 and the reconnect runs
    EXPECT_EQ(screen_.mousePointer.shown, (std::vector<int>{vbHourglass, vbDefault}));

    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    const test::RecordedBox box = dialogs_.Messages()[0];
    EXPECT_EQ(box.title, "QB710 Reconnected");
    EXPECT_EQ(box.style, vbOKOnly + vbInformation);
    EXPECT_EQ(box.text, ReconnectedMessage());
    EXPECT_EQ(gMotion.UsbReconnected, -1);
    EXPECT_FLOAT_EQ(gLink.mxpos, 1);
    EXPECT_FLOAT_EQ(gLink.mypos, -0.5f);
    EXPECT_EQ(StatusText(2), "STATUS: Idle");
    // The start-up sequence, the counter read, then drives and speed limits again.
    const std::vector<std::string> sent = CommandsSince(from);
    const std::vector<std::string> expected = {"Q", "?", "%", "J0", "I1", "F1000,5000,20000", "G640,3200,6400,32000,64000",
                                               ";0", "E", "D1,1,1,1", "B0,0,0,0", "F1000,5000,20000"};
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(gLink.FirmwareVersion, "?QB710 V3.1");
}

TEST_F(UsbTransportTest, BoardSwitchedOffAndOnIsReloadedWhenTheOperatorAgrees) {
    gLink.mxpos = 1;
    gLink.mypos = 0.25f;
    gLink.mzpos = -0.5f;
    gLink.mapos = 0;
    SetAccumulatedError(AccumulatedErrors::X, 0.3);
    dialogs_.Answer(vbYes);
    PullAndReplug();  // the board lost its counters: all read 0
    DriverSend("E", true);

    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    EXPECT_EQ(dialogs_.Messages()[0].text, ReconnectedAfterPowerMessage());
    EXPECT_EQ(dialogs_.Messages()[0].style, vbYesNo + vbQuestion);
    EXPECT_EQ(gMotion.UsbReconnected, -1);
    // X 2000, Z -1000, Y 500, A 0 in motor order.
    EXPECT_EQ(board_.counters[0], 2000);
    EXPECT_EQ(board_.counters[1], -1000);
    EXPECT_EQ(board_.counters[2], 500);
    EXPECT_FLOAT_EQ(gLink.mxpos, 1);
    EXPECT_FLOAT_EQ(gLink.mzpos, -0.5f);
    EXPECT_EQ(GetAccumulatedError(AccumulatedErrors::X), 0);
    EXPECT_NE(std::find(device_.commands.begin(), device_.commands.end(), "L2000,-1000,500,0"),
              device_.commands.end());
}

TEST_F(UsbTransportTest, OperatorRefusingTheReconnectStopsTheRun) {
    struct Case {
        const char* name;
        int32_t boardX;  // 0 = switched off and on, else moved
        std::string message;
    };
    const Case cases[] = {
        {"switched off and on", 0, ReconnectedAfterPowerMessage()},
        {"pulled during a move", 3000, ReconnectedDuringMoveMessage(1.5f, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        dialogs_.Clear();
        gInterp.ProgramRunning = -1;
        gLink.QB710InUse = 1;
        gLink.mxpos = 1;
        board_.counters[0] = c.boardX;
        dialogs_.Answer(vbNo);
        PullAndReplug();
        DriverSend("E", true);
        ASSERT_EQ(dialogs_.Messages().size(), 1u) << c.name;
        EXPECT_EQ(dialogs_.Messages()[0].text, c.message) << c.name;
        EXPECT_EQ(gInterp.ProgramRunning, 0) << c.name;
        EXPECT_EQ(gMotion.UsbReconnected, 0) << c.name;
    }
}

TEST_F(UsbTransportTest, PulledDuringAMoveTakesTheBoardCounters) {
    board_.counters[0] = 3000;
    board_.counters[2] = 200;
    gLink.mxpos = 1;
    dialogs_.Answer(vbYes);
    PullAndReplug();
    DriverSend("E", true);
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    const std::string text = dialogs_.Messages()[0].text;
    EXPECT_NE(text.find("\tX    \t1.5000\r\n\tY    \t0.1000\r\n\tZ    \t0.0000\r\n\tA    \t0.0000\r\n"),
              std::string::npos);
    EXPECT_EQ(gMotion.UsbReconnected, -1);
    EXPECT_FLOAT_EQ(gLink.mxpos, 1.5f);
    EXPECT_FLOAT_EQ(gLink.mypos, 0.1f);
}

TEST_F(UsbTransportTest, BoardNotFoundAgainGoesOffLineQuietlyWhenTheOperatorContinues) {
    gInterp.ProgramRunning = -1;
    gLink.CommErrorAnswer = 99;  // "skip checking": continue off line without asking
    device_.Unplug();
    DriverSend("E", true);
    EXPECT_TRUE(dialogs_.Messages().empty());
    EXPECT_EQ(gMotion.UsbReconnected, 0);
    EXPECT_EQ(device_.searches, 2);  // the first open and one search
    EXPECT_EQ(gLink.QB710InUse, 0);
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    // Off line, later commands are dropped instead of going to the dead device.
    const size_t written = device_.reports.size();
    DriverSend("E", true);
    DriverGet("", "E", false, true);
    EXPECT_EQ(device_.reports.size(), written);
    EXPECT_EQ(device_.searches, 2);
}

TEST_F(UsbTransportTest, PulledCableWhileExitingOnlyGoesOffLine) {
    gMainWin.ExitInProgress = -1;
    device_.Unplug();
    DriverSend("E", true);
    EXPECT_TRUE(dialogs_.Messages().empty());
    EXPECT_EQ(gLink.QB710InUse, 0);
    EXPECT_EQ(gDisplay.MachineMode, 0);
    EXPECT_EQ(device_.searches, 1);
}

TEST(UsbMessagesTest, ReconnectMessagesWordForWord) {
    const std::string a = ReconnectedMessage();
    EXPECT_EQ(a.substr(0, 81), "It appears that the Controller's USB cable was disconnected, then reconnected.\r\nT");
    EXPECT_NE(a.find("\r\n\r\nIf the counters are correct, click <OK> and no further action is required.\r\n\r\n"),
              std::string::npos);
    EXPECT_EQ(a.substr(a.size() - 42), "\r\n      to reestablish the start position.");
    const std::string b = ReconnectedAfterPowerMessage();
    EXPECT_EQ(b.substr(0, 64), "It appears that the Controller was turned OFF, then back ON.  \r\n");
    EXPECT_NE(b.find("click <Yes> and this software will reset the \r\nController's counters"), std::string::npos);
    EXPECT_EQ(b.substr(b.size() - 36), "\r\n\r\nAre the screen counters correct?");
    const std::string c = ReconnectedDuringMoveMessage(-1.25f, 0, 0, 90);
    EXPECT_NE(c.find("you have  reconnected the \r\ncable, then you may continue by using the Controller's counters "
                     "with no ill effects. \r\n  \r\n\r\nClicking <Yes>"),
              std::string::npos);
    EXPECT_NE(c.find("  Controller Counter Values:\r\n\r\n\tX    \t-1.2500\r\n"), std::string::npos);
    EXPECT_NE(c.find("\tA    \t90.0000\r\n\r\nReset screen counters"), std::string::npos);
}

}  // namespace
}  // namespace qv
