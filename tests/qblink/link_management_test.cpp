// Opening, re-rating and closing the line; the small queries; null pointers.
#include <gtest/gtest.h>

#include "libs/qblink/qblink.h"
#include "tests/qblink/recording_ui.h"
#include "tests/qblink/scripted_line.h"

namespace qblink::test {
namespace {

using Strings = std::vector<std::string>;

// The one queue size goes to both queues, hence 2048 twice in the reset call. The receive queue is
// cleared last, after the rate is set, so the bytes that arrived beforehand are gone when the call
// returns.
TEST(QblinkInitComm, OpensEightBitsNoParityAtTheRateAndDiscardsWhatWaits) {
    ScriptedLine line(1);
    line.Arrive("stale");
    int32_t port = 1, baud = 7, queue = 2048;
    EXPECT_EQ(qbInitComm(&port, &baud, &queue), 1);
    EXPECT_EQ(line.calls, (Strings{"Reset 1 2048 2048", "Parms 0 0 8", "Baud 7", "RxClear"}));
    EXPECT_TRUE(line.open);
    EXPECT_EQ(line.Waiting(), 0u);
}

TEST(QblinkInitComm, FailuresComeBackAsTheirCodesWithTheirBoxes) {
    struct Case {
        const char* name;
        int32_t port;
        int32_t failOpen;
        // What the scripted line returns to the rate change: 0 refuses it, 1 accepts.
        int32_t baudAnswer;
        int32_t result;
        Strings boxes;
        bool openAfter;
    } cases[] = {
        {"no such port", 9, 0, 1, -1, {"Specified COM port does not exist."}, false},
        {"open refused", 1, -103, 1, -103, {}, false},
        // The rate refused: the port does not stay half set up.
        {"rate refused", 1, 0, 0, -103, {}, false},
    };
    // A fresh line and recorder for each case keep boxes and an open port from carrying over into
    // the next one.
    for (const auto& c : cases) {
        ScriptedLine line(1);
        RecordingUi ui;
        line.failOpen = c.failOpen;
        line.baudAnswer = c.baudAnswer;
        int32_t port = c.port, baud = 5, queue = 1024;
        EXPECT_EQ(qbInitComm(&port, &baud, &queue), c.result) << c.name;
        EXPECT_EQ(ui.Boxes(), c.boxes) << c.name;
        EXPECT_EQ(line.open, c.openAfter) << c.name;
    }
}

// The counterpart of the refused rate above: there the failing call closes the port it had opened
// itself, here the port was open before the call, so the failure must not close it.
TEST(QblinkInitComm, ASecondOpenLeavesTheFirstConnectionOpen) {
    ScriptedLine line(1);
    line.OpenDirectly();
    int32_t port = 1, baud = 9, queue = 1024;
    EXPECT_EQ(qbInitComm(&port, &baud, &queue), -103);
    EXPECT_TRUE(line.open);
}

TEST(QblinkSetBaud, OneWhenSwitchedMinus103WhenRefused) {
    ScriptedLine line(1);
    RecordingUi ui;
    int32_t port = 1, baud = 8;
    EXPECT_EQ(qbSetBaud(&port, &baud), -3);
    EXPECT_EQ(ui.Boxes(), (Strings{"Selected COM port not open.\n\rInitialize comm port."}));
    // The line starts at code 5, so reading back 8 proves the switch.
    line.OpenDirectly(5);
    EXPECT_EQ(qbSetBaud(&port, &baud), 1);
    EXPECT_EQ(line.baudCode, 8);
    line.baudAnswer = 0;
    EXPECT_EQ(qbSetBaud(&port, &baud), -103);
    // Still the one box from the closed port: a refused rate is told by its code alone.
    EXPECT_EQ(ui.Boxes().size(), 1u);
}

// Closing a port that is not open counts as an error, with the same code and box as a rate change
// on it.
TEST(QblinkCloseComm, ClosesOrShowsThatThePortIsNotOpen) {
    ScriptedLine line(1);
    RecordingUi ui;
    int32_t port = 1;
    EXPECT_EQ(qbCloseComm(&port), -3);
    EXPECT_EQ(ui.Boxes(), (Strings{"Selected COM port not open.\n\rInitialize comm port."}));
    line.OpenDirectly();
    EXPECT_EQ(qbCloseComm(&port), 1);
    EXPECT_FALSE(line.open);
}

TEST(QblinkQueries, VersionDebugAndBytesWaiting) {
    ScriptedLine line(1);
    RecordingUi ui;
    int32_t version = 0;
    qbVersion(&version);
    EXPECT_EQ(version, 110);
    int32_t port = 1;
    // Port 1 exists but is closed, which gives -3; port 12 does not exist, which gives -1.
    EXPECT_EQ(qbChkRxDQue(&port), -3);
    port = 12;
    EXPECT_EQ(qbChkRxDQue(&port), -1);
    EXPECT_TRUE(ui.events.empty());  // no box for these
    port = 1;
    line.OpenDirectly();
    line.Arrive("abc");
    EXPECT_EQ(qbChkRxDQue(&port), 3);
}

// The line is open, so a call that went on past a null argument could reach the port. The two
// checks at the end show that none of them wrote to it or closed it.
TEST(QblinkNullPointers, EveryPointerArgumentIsCheckedFirst) {
    ScriptedLine line(1);
    line.OpenDirectly();
    int32_t one = 1, code = 5, count = 0;
    int32_t addresses[2] = {};
    int32_t presence[129] = {};
    unsigned char reply[52] = {};
    char message[100] = {};
    const unsigned char address = 1;
    EXPECT_EQ(qbInitComm(nullptr, &code, &one), -100);
    EXPECT_EQ(qbInitComm(&one, nullptr, &one), -100);
    EXPECT_EQ(qbInitComm(&one, &code, nullptr), -100);
    EXPECT_EQ(qbSetBaud(&one, nullptr), -100);
    EXPECT_EQ(qbCloseComm(nullptr), -100);
    EXPECT_EQ(qbChkRxDQue(nullptr), -100);
    EXPECT_EQ(qbXmitPacket(nullptr, &address, &one), -100);
    EXPECT_EQ(qbXmitPacket("A", nullptr, &one), -100);
    EXPECT_EQ(qbXmitPacket("A", &address, nullptr), -100);
    EXPECT_EQ(qbProcessChar(nullptr, &one, addresses, message), -100);
    EXPECT_EQ(qbProcessChar(reply, &one, nullptr, message), -100);
    EXPECT_EQ(qbProcessChar(reply, &one, addresses, nullptr), -100);
    EXPECT_EQ(qbCheckDevices(nullptr, &one, &count, message, &one), -100);
    EXPECT_EQ(qbCheckDevices(presence, &one, nullptr, message, &one), -100);
    EXPECT_EQ(qbCheckDevices(presence, &one, &count, message, nullptr), -100);
    // These two give no result to compare; the test only needs them to return.
    qbVersion(nullptr);
    qbDebug(nullptr);
    EXPECT_TRUE(line.written.empty());
    EXPECT_TRUE(line.open);
}

// Port 9 is used because its failure shows a box when hooks are set, so the call gets to the point
// where a hook would be needed. The result must be -1 with or without one.
TEST(QblinkUiHooks, WithoutHooksNothingIsShownAndNothingBreaks) {
    ScriptedLine line(1);
    int32_t port = 9, baud = 5, queue = 1024;
    EXPECT_EQ(qbInitComm(&port, &baud, &queue), -1);
    // Hooks with empty members are the same as none.
    QbUiHooks empty{};
    qbSetUiHooks(&empty);
    EXPECT_EQ(qbInitComm(&port, &baud, &queue), -1);
    // The hooks struct is a local of this test, so it is withdrawn before it goes out of scope and
    // later tests start without it.
    qbSetUiHooks(nullptr);
}

}  // namespace
}  // namespace qblink::test
