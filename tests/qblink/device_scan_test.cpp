// The device scan on a scripted line with simulated boards, timed on the
// test clock.
#include <gtest/gtest.h>

#include <algorithm>

#include "libs/qblink/library_state.h"
#include "libs/qblink/qblink.h"
#include "libs/qblink/timing.h"
#include "tests/qblink/recording_ui.h"
#include "tests/qblink/scripted_line.h"
#include "tests/support/test_clock.h"

namespace qblink::test {
namespace {

using Strings = std::vector<std::string>;

std::string Frame(const std::string& payload, int address) { return qv::sim::Qb710Board::Frame(payload, address); }
const std::string kPresenceQuery = "\x80\x2A\x80\x2A";
const char* const kNoDevices = "CheckDevices failed.  No active devices found.";

class QblinkScan : public ::testing::Test {
protected:
    QblinkScan() {
        line.OpenDirectly();
        std::fill(std::begin(presence), std::end(presence), 7);
    }

    int32_t Scan() {
        int32_t port = 1, queue = 2048;
        return qbCheckDevices(presence, &port, &count, message, &queue);
    }
    // The baud codes the scan switched to, in order.
    Strings Rates() const {
        Strings rates;
        for (const auto& call : line.calls)
            if (call.rfind("Baud ", 0) == 0) rates.push_back(call.substr(5));
        return rates;
    }
    // How long the scan listened at its i-th rate (ms, from one switch to the next).
    double Listened(size_t i) const { return line.baudTimesMs.at(i + 1) - line.baudTimesMs.at(i); }
    std::vector<int> Marked() const {
        std::vector<int> marked;
        for (int a = 0; a < 129; ++a)
            if (presence[a] != 0) marked.push_back(a);
        return marked;
    }
    int32_t Send(const char* command, unsigned char address = 0) {
        int32_t port = 1;
        return qbXmitPacket(command, &address, &port);
    }

    qv::test::TestClock clock;
    QblinkOnClock onClock{clock};
    ScriptedLine line{1};
    RecordingUi ui;
    int32_t presence[129];
    int32_t count = -5;
    char message[kMessageSize] = {};
};

TEST_F(QblinkScan, DevicesAnsweringOnlyAt38400AreFoundThere) {
    for (int address : {2, 5, 9}) line.AddBoard(38400, address);
    EXPECT_EQ(Scan(), 7);
    const double returned = NowMs();
    EXPECT_EQ(Rates(), (Strings{"5", "6", "7"}));
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_GT(Listened(i), 1000) << i;
        EXPECT_LT(Listened(i), 1100) << i;
    }
    // One quiet second after the replies, then half a second more.
    EXPECT_GT(returned - line.baudTimesMs.back(), 1500);
    EXPECT_LT(returned - line.baudTimesMs.back(), 1700);
    EXPECT_EQ(Marked(), (std::vector<int>{2, 5, 9}));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(ui.events, (Strings{"show", "count   1", "count   2", "count   3", "close"}));
    EXPECT_STREQ(message, "PRESENT");
    EXPECT_TRUE(line.open);
    EXPECT_EQ(line.baudCode, 7);
    EXPECT_EQ(line.writes, (Strings{kPresenceQuery, kPresenceQuery, kPresenceQuery}));
    // The scan unlocks the baud change.
    EXPECT_EQ(Send("~4"), 0);
}

TEST_F(QblinkScan, ADeviceAnsweringTwiceIsCountedTwiceAndMarkedOnce) {
    line.OnWrite([&](const std::string&) {
        if (line.baudCode != 5) return;
        line.Arrive(Frame("*\x03", 4) + Frame("*\x16", 4));
        line.Arrive(Frame("*\x16", 4), 300);
    });
    EXPECT_EQ(Scan(), 5);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(Marked(), (std::vector<int>{4}));
    EXPECT_EQ(ui.events, (Strings{"show", "count   1", "count   2", "close"}));
}

TEST_F(QblinkScan, NoDeviceAtAnyRate) {
    EXPECT_EQ(Scan(), -1);
    EXPECT_EQ(Rates(), (Strings{"5", "6", "7", "8", "9"}));
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_GT(Listened(i), 1000) << i;
        EXPECT_LT(Listened(i), 1100) << i;
    }
    // The window closes before the message.
    EXPECT_EQ(ui.events, (Strings{"show", "close", std::string("box ") + kNoDevices}));
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(Marked().empty());
    EXPECT_EQ(line.baudCode, 9);
    EXPECT_EQ(Send("~1"), -200);
}

// Every byte taken renews the quiet time, except the last byte of a frame
// whose status is 33 or more: a frame that arrives 100 ms after the query
// but whose checksum byte comes only at 900 ms ends the listening at about
// 1.1 s unless its status renews it.
TEST_F(QblinkScan, OnlyReplyTrafficProlongsTheListening) {
    struct Case {
        const char* name;
        std::string frame;
        bool prolongs;
    } cases[] = {
        {"acknowledge", Frame("A\x03", 1), true},
        {"device error", Frame("A\x0C", 1), true},
        {"checksum wrong", Frame("A\x03", 1).substr(0, 4) + "\x7F", true},
        {"ampersand reply (38)", Frame("&\x05", 1), false},
        {"register reply (82)", Frame("R5", 1), false},
    };
    for (const auto& c : cases) {
        ScriptedLine caseLine(1);
        caseLine.OpenDirectly();
        caseLine.OnWrite([&](const std::string&) {
            if (caseLine.baudCode != 5) return;
            caseLine.Arrive(c.frame.substr(0, c.frame.size() - 1), 100);
            caseLine.Arrive(c.frame.substr(c.frame.size() - 1), 900);
        });
        EXPECT_EQ(Scan(), -1) << c.name;
        const double listened = caseLine.baudTimesMs.at(1) - caseLine.baudTimesMs.at(0);
        EXPECT_EQ(listened > 1500, c.prolongs) << c.name << " listened " << listened;
        EXPECT_GT(listened, 1100) << c.name;
        EXPECT_LT(listened, 2000) << c.name;
    }
}

// An error reply and a stray byte after it once passed for a scan that found
// nothing; and what one rate saw must not decide the next.
TEST_F(QblinkScan, SuccessNeedsADeviceAndEachRateStartsAfresh) {
    line.OnWrite([&](const std::string&) {
        if (line.baudCode == 5) line.Arrive(Frame("*\x0C", 1) + "x");
    });
    EXPECT_EQ(Scan(), -1);
    EXPECT_EQ(Rates(), (Strings{"5", "6", "7", "8", "9"}));
    EXPECT_EQ(State().link.scanDone, 0);
    EXPECT_EQ(ui.Boxes(), (Strings{kNoDevices}));
}

TEST_F(QblinkScan, AStreamThatNeverStopsEndsEachRateAfterFiveSeconds) {
    bool streaming = false;  // from the query at 9600 on, while the port stays at 9600
    line.OnWrite([&](const std::string&) { streaming = line.baudCode == 5; });
    line.OnRxQue([&] {
        if (streaming && line.baudCode == 5) line.Arrive("x");
    });
    EXPECT_EQ(Scan(), -1);
    EXPECT_GT(Listened(0), 5000);
    EXPECT_LT(Listened(0), 5200);
}

TEST_F(QblinkScan, ACommunicationErrorGivesItsCodeNotARate) {
    line.OnWrite([&](const std::string&) {
        if (line.baudCode != 6) return;
        line.Arrive("x");
        line.failRead = -103;
    });
    EXPECT_EQ(Scan(), -103);
    EXPECT_EQ(ui.events, (Strings{"show", "box CheckDevices failed.\n\rCommunication error.", "close"}));
    EXPECT_EQ(State().link.scanDone, 0);
}

TEST_F(QblinkScan, WhenThePortCannotBeOpenedTheSendFailsAndTheScanEnds) {
    line.open = false;
    line.failOpen = -103;
    EXPECT_EQ(Scan(), -3);
    const std::string notOpen = "box Selected COM port not open.\n\rInitialize comm port.";
    EXPECT_EQ(ui.events, (Strings{"show", notOpen, notOpen, "close"}));
    EXPECT_TRUE(line.writes.empty());
}

TEST_F(QblinkScan, TheBaudChangeFollowsTheLastDevicesAcknowledgement) {
    for (int address : {1, 2, 3}) line.AddBoard(9600, address);
    ASSERT_EQ(Scan(), 5);
    ASSERT_EQ(count, 3);
    ASSERT_EQ(Send("~2", 7), 0);
    // Each board acknowledges, switches, and answers "~" at the new rate.
    unsigned char reply[kReplySize] = {};
    int32_t addresses[2] = {};
    int32_t port = 1;
    std::vector<std::pair<int32_t, int32_t>> frames;  // status, port rate after it
    for (int i = 0; i < 60; ++i) {
        const int32_t r = qbProcessChar(reply, &port, addresses, message);
        if (r == -100) break;
        if (r != 0) frames.push_back({r, line.baudCode});
    }
    EXPECT_EQ(frames, (std::vector<std::pair<int32_t, int32_t>>{{3, 5}, {3, 5}, {3, 7}}));
    EXPECT_EQ(State().link.baudChangePending, 0);
    // The boards hear the port at the new rate.
    ASSERT_EQ(Send("?", 2), 0);
    EXPECT_GT(line.Waiting(), 0u);
}

}  // namespace
}  // namespace qblink::test
