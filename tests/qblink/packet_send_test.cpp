// Command frames on the line, the quiet-line wait and the baud change's
// conditions.
#include <gtest/gtest.h>

#include "libs/qblink/library_state.h"
#include "libs/qblink/qblink.h"
#include "tests/qblink/recording_ui.h"
#include "tests/qblink/scripted_line.h"
#include "tests/support/test_clock.h"

namespace qblink::test {
namespace {

using Strings = std::vector<std::string>;

// Takes address and port by value so that a test can pass literals where qbXmitPacket wants
// pointers. Port 1 is the one the fixture's line answers on.
int32_t Send(const char* command, unsigned char address, int32_t port = 1) {
    return qbXmitPacket(command, &address, &port);
}

class QblinkSend : public ::testing::Test {
protected:
    QblinkSend() { line.OpenDirectly(); }
    qv::test::TestClock clock;
    QblinkOnClock onClock{clock};
    ScriptedLine line{1};
    RecordingUi ui;
};

// The sum covers both address bytes and the command, cut to seven bits: for "A" to 1, 0x81 + 0x41
// + 0x81 = 0x143, which leaves 0x43. The address goes out with bit 7 set, so 1 and 0x81 give the
// same frame.
TEST_F(QblinkSend, FramesAreAddressCommandAddressAndTheSevenBitSum) {
    const std::string longest(46, 'Z');
    struct Case {
        const char* name;
        std::string command;
        unsigned char address;
        std::string frame;
    } cases[] = {
        {"letter A to 1", "A", 1, "\x81\x41\x81\x43"},
        {"presence to 0", "*", 0, "\x80\x2A\x80\x2A"},
        {"bit 7 of the address is set anyway", "A", 0x81, "\x81\x41\x81\x43"},
        {"127 is the last address", "Q", 127, "\xFF\x51\xFF\x4F"},
        {"46 characters fit", longest, 2, "\x82" + longest + "\x82" + std::string(1, (0x82 * 2 + 46 * 'Z') & 0x7F)},
    };
    for (const auto& c : cases) {
        line.written.clear();
        EXPECT_EQ(Send(c.command.c_str(), c.address), 0) << c.name;
        EXPECT_EQ(line.written, c.frame) << c.name;
    }
    EXPECT_TRUE(ui.events.empty());
}

TEST_F(QblinkSend, ACommandThatDoesNotFitIsRefusedAndNothingIsSent) {
    const std::string tooLong(47, 'Z');
    char unterminated[64];
    // No zero anywhere in the 64 bytes: the length check has to give up by itself before it runs
    // past the array.
    std::fill(std::begin(unterminated), std::end(unterminated), 'U');
    struct Case {
        const char* name;
        const char* command;
    } cases[] = {
        {"47 characters", tooLong.c_str()},
        {"no terminator in reach", unterminated},
        {"a byte of 0x80", "E\x80"},
        {"a byte of 0xFF", "\xFF"},
    };
    for (const auto& c : cases) EXPECT_EQ(Send(c.command, 1), -101) << c.name;
    EXPECT_TRUE(line.written.empty());
}

TEST_F(QblinkSend, AFailedWriteIsMinus103NeverZero) {
    line.failWrite = -103;
    EXPECT_EQ(Send("Q", 1), -103);
    // Puts looks at failWrite before shortWrite, so it is cleared first. The short write then
    // drops the last of four frame bytes and returns 3, a positive count that must still come out
    // as -103.
    line.failWrite = 0;
    line.shortWrite = 1;
    EXPECT_EQ(Send("Q", 1), -103);
}

TEST_F(QblinkSend, PortFailuresShowTheirBoxes) {
    // 9 lies outside the ports 0 to 8; 2 is within them but is not the scripted line's port, so it
    // counts as not open.
    EXPECT_EQ(Send("Q", 1, 9), -1);
    EXPECT_EQ(Send("Q", 1, 2), -3);
    EXPECT_EQ(ui.Boxes(), (Strings{"Specified COM port does not exist.",
                                   "Selected COM port not open.\n\rInitialize comm port."}));
    EXPECT_TRUE(line.written.empty());
}

TEST_F(QblinkSend, WaitsWhileBytesArriveThenSendsLeavingThemWaiting) {
    int arrivals = 40;
    // Runs inside each RxQue call before the count is taken, so each of the first 40 polls sees
    // the queue grow by one.
    line.OnRxQue([&] {
        if (arrivals == 0) return;
        --arrivals;
        line.Arrive("x");
    });
    EXPECT_EQ(Send("Q", 1), 0);
    EXPECT_EQ(arrivals, 0);
    EXPECT_EQ(line.written, "\x81Q\x81\x53");
    EXPECT_EQ(line.Waiting(), 40u);
}

TEST_F(QblinkSend, ALineThatNeverGoesQuietGivesMinus100AfterAboutASecond) {
    line.OnRxQue([&] { line.Arrive("x"); });
    const double start = clock.Elapsed();
    EXPECT_EQ(Send("Q", 1), -100);
    EXPECT_GT(clock.Elapsed() - start, 1.0);
    EXPECT_LT(clock.Elapsed() - start, 1.1);
    EXPECT_TRUE(line.written.empty());
}

TEST_F(QblinkSend, BaudChangeBeforeAScanIsRefusedWithItsMessage) {
    EXPECT_EQ(Send("~3", 1), -200);
    EXPECT_EQ(ui.Boxes(), (Strings{"Baud rate cannot be changed.\n\rMust call qbCheckDevices() first."}));
    EXPECT_TRUE(line.written.empty());
    EXPECT_EQ(State().link.baudChangePending, 0);
}

TEST_F(QblinkSend, BaudChangeGoesToEveryDeviceAndWaitsForTheAcknowledgements) {
    State().link.scanDone = 1;  // as after a successful scan
    // Address 5 is replaced by 0 in the frame: 0x80 + 0x7E + 0x33 + 0x80 = 0x1B1, which leaves
    // 0x31.
    EXPECT_EQ(Send("~3", 5), 0);
    EXPECT_EQ(line.written, "\x80\x7E\x33\x80\x31");
    EXPECT_EQ(State().link.baudChangePending, 1);
    EXPECT_EQ(State().link.newRateDigit, '3');
    EXPECT_EQ(line.baudCode, 9);  // the port follows only when the devices acknowledge
}

TEST_F(QblinkSend, ABaudChangeThatCannotGoOutLeavesNothingPending) {
    // With the scan marked done, the refusals below come from the digit and not from a missing
    // scan: '5' and '/', the character before '0', lie just outside the accepted digits, and the
    // last command has none.
    State().link.scanDone = 1;
    for (const char* command : {"~5", "~/", "~"}) EXPECT_EQ(Send(command, 0), -101) << command;
    line.failWrite = -103;
    EXPECT_EQ(Send("~1", 0), -103);
    EXPECT_EQ(State().link.baudChangePending, 0);
    EXPECT_TRUE(line.written.empty());
}

}  // namespace
}  // namespace qblink::test
