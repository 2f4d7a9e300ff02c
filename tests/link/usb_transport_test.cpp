#include "app/link/usb_transport.h"

#include <gtest/gtest.h>

#include "app/config/state.h"
#include "app/display/state.h"
#include "app/link/command_channel.h"
#include "app/link/state.h"
#include "app/mainwin/state.h"
#include "tests/link/usb_board.h"

namespace qv::test {
namespace {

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

using UsbTransportTest = UsbLinkFixture;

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

TEST_F(UsbTransportTest, PulledCableWhileExitingOnlyGoesOffLine) {
    gMainWin.ExitInProgress = -1;
    device_.Unplug();
    DriverSend("E", true);
    EXPECT_TRUE(dialogs_.Messages().empty());
    EXPECT_EQ(gLink.QB710InUse, 0);
    EXPECT_EQ(gDisplay.MachineMode, 0);
    EXPECT_EQ(device_.searches, 1);
}

// The transport itself calls nothing above it: a vanished board runs the
// handler installed for it, and without one nothing happens beyond the trace.
TEST_F(UsbTransportTest, VanishedBoardRunsTheInstalledHandlerOnly) {
    static int calls;
    calls = 0;
    device_.Unplug();
    DriverSend("E", true);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(dialogs_.Messages().empty());
    EXPECT_EQ(gLink.QB710InUse, 1);
    EXPECT_EQ(device_.searches, 1);

    SetUsbDeviceLostHandler([] { ++calls; });
    DriverSend("E", true);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(dialogs_.Messages().empty());
}

}  // namespace
}  // namespace qv::test
