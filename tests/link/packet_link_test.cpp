#include "app/link/packet_link.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <utility>
#include <vector>

#include "app/link/comm_log.h"
#include "app/prompts/qb710_comm_error.h"
#include "tests/link/link_fixture.h"
#include "tests/support/temp_folder.h"

namespace qv::test {
namespace {

TEST(PacketFrame, MatchesTheBoardFormat) {
    EXPECT_EQ(FramePacket("Q", 1), Bytes({0x81, 0x51, 0x81, 0x53}));
    const std::string text = "F1000,2000,50000";
    unsigned sum = 0x81 + 0x81;
    for (unsigned char c : text) sum += c;
    EXPECT_EQ(FramePacket(text, 1), "\x81" + text + "\x81" + std::string(1, static_cast<char>((sum % 256) % 128)));
}

TEST_F(LinkFixture, CommandsTravelUpperCasedInOneFrame) {
    qbXmitPacket("f1000,2000,50000", 1, 1);
    EXPECT_EQ(port.Written(), FramePacket("F1000,2000,50000", 1));
    EXPECT_EQ(gLink.FullLastCmd, "f1000,2000,50000");
    EXPECT_EQ(gLink.ResponseOutstanding, -1);
}

TEST_F(LinkFixture, AcknowledgeAndResponseInOneBurstAreBothTaken) {
    board.Machine().SetCounter(sim::kX, 1200);
    std::string text, message;
    EXPECT_EQ(Exchange("E", text, message), kLinkResponse);
    EXPECT_EQ(text, "E1200,0,0,0,0");
    EXPECT_EQ(gLink.ResponseOutstanding, 0);
    EXPECT_EQ(gLink.LastAckLetter, "E");
    EXPECT_EQ(gLink.RxCount, 0);
}

TEST_F(LinkFixture, BytesOfAFollowingPacketStayInTheBuffer) {
    qbXmitPacket("Q", 1, 1);
    port.InjectLine(FramePacket("S0", 1).substr(0, 3));  // arrives after the answer
    std::string text, message;
    EXPECT_EQ(qbProcessChar(text, 1, 1, message, 0), kLinkResponse);
    EXPECT_EQ(text, "Q");
    // The partial packet waits in RxBuf (or at the port) for the next call.
    EXPECT_EQ(gLink.RxCount + port.InBufferCount(), 3);
}

TEST_F(LinkFixture, ReadWithNothingOutstandingReturnsAtOnceAndKeepsTheText) {
    gLink.FullLastCmd = "E";
    std::string text(4, '\0'), message;
    double before = clock.Elapsed();
    EXPECT_EQ(qbProcessChar(text, 1, 1, message, 0), kLinkTimeout);
    EXPECT_EQ(text, std::string(4, '\0'));
    EXPECT_EQ(message, "E  CmdCycle: False");
    EXPECT_LT(clock.Elapsed() - before, 0.1);
}

struct FaultCase {
    const char* name;
    void (*inject)(sim::Qb710Faults&);
    int32_t mode;
    int32_t status;
    const char* message;   // exact text, or prefix when it ends with '*'
    const char* text;      // receive text at the end
    double minSeconds, maxSeconds;
};

class ReceivePaths : public LinkFixture, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(ReceivePaths, EndWithTheSpecifiedStatusAndMessage) {
    const FaultCase& c = GetParam();
    c.inject(board.Faults());
    std::string text, message;
    double start = clock.Elapsed();
    int32_t status = Exchange("?", text, message, c.mode);
    double took = clock.Elapsed() - start;
    EXPECT_EQ(status, c.status);
    std::string expected = c.message;
    if (!expected.empty() && expected.back() == '*') {
        EXPECT_EQ(message.substr(0, expected.size() - 1), expected.substr(0, expected.size() - 1)) << message;
    }
    else
        EXPECT_EQ(message, expected);
    EXPECT_EQ(text.substr(0, text.find('\0')), c.text);
    EXPECT_GE(took, c.minSeconds);
    EXPECT_LE(took, c.maxSeconds);
    EXPECT_EQ(gLink.ResponseOutstanding, 0);
}

const std::string kVersion = "?QB710 Simulator 1.00";

INSTANTIATE_TEST_SUITE_P(
    Faults, ReceivePaths,
    ::testing::Values(
        FaultCase{"clean", [](sim::Qb710Faults&) {}, 0, kLinkResponse, "?  CmdCycle: True", "?QB710 Simulator 1.00", 0,
                  0.5},
        // The incomplete packets seen on the way leave their message behind.
        FaultCase{"split", [](sim::Qb710Faults& f) { f.splitBytes = 1; }, 0, kLinkResponse,
                  "Timeout waiting for complete packet. (*",
                  "?QB710 Simulator 1.00", 0, 0.5},
        FaultCase{"wrong_then_right", [](sim::Qb710Faults& f) { f.wrongLetterThenRight = 1; }, 0, kLinkBadPacket,
                  "Incorrect Response: ZQB710 Simulator 1.00", "?QB710 Simulator 1.00", 0, 0.5},
        FaultCase{"no_answer", [](sim::Qb710Faults& f) { f.noAnswer = 1; }, 0, kLinkTimeout,
                  "Exceeded 5 Second Timeout.", "", 5, 5.1},
        FaultCase{"no_answer_probe", [](sim::Qb710Faults& f) { f.noAnswer = 1; }, 1, kLinkTimeout,
                  "Exceeded 5 Second Timeout.", "", 2, 2.1},
        FaultCase{"ack_only", [](sim::Qb710Faults& f) { f.ackOnly = 1; }, 0, kLinkTimeout,
                  "Exceeded 5 Second Timeout.", "?\x03", 5, 5.1},
        FaultCase{"wrong_letter", [](sim::Qb710Faults& f) { f.wrongLetter = 1; }, 0, kLinkTimeout,
                  "Exceeded 5 Second Timeout.", "ZQB710 Simulator 1.00", 5, 5.1},
        FaultCase{"corrupt_checksum", [](sim::Qb710Faults& f) { f.corruptChecksum = 1; }, 0, kLinkTimeout,
                  "Exceeded 5 Second Timeout.", "?\x03", 5, 5.2},
        FaultCase{"garbage_between", [](sim::Qb710Faults& f) { f.garbageBetween = 1; }, 0, kLinkTimeout,
                  "Exceeded 5 Second Timeout.", "?\x03", 5, 5.2}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST_F(LinkFixture, ParameterErrorEndsAsTimeOutWithItsMessage) {
    std::string text, message;
    EXPECT_EQ(Exchange("m1,2,3,4,5", text, message), kLinkTimeout);  // a move has at most four fields
    EXPECT_EQ(message, "Parameter error:   m1,2,3,4,5");
    EXPECT_EQ(text, Bytes({'M', 0x0E}));
}

// A board that never answers: what arrives is what the test puts on the line.
class SilentLine : public LinkFixture {
protected:
    void SetUp() override {
        LinkFixture::SetUp();
        quiet.Faults().noAnswer = -1;
        line.SetSettingsText("115200,N,8,1");
        ASSERT_EQ(line.Open(2), 0);
        gLink.CommPortControl = &line;
    }

    sim::Qb710Board quiet{115200};
    sim::SimSerialPort line{quiet};
};

TEST_F(SilentLine, ResponseWithoutAcknowledgeIsAMissingStartByte) {
    // A stray response sits on the line ahead of the answer; the answer's
    // acknowledge and response are still taken.
    qbXmitPacket("Q", 1, 1);
    line.InjectLine(FramePacket("E5,5", 1) + FramePacket("Q\x03", 1) + FramePacket("Q", 1));
    std::string text, message;
    EXPECT_EQ(qbProcessChar(text, 1, 1, message, 0), kLinkResponse);
    EXPECT_EQ(message, "Missing Start Byte: E5,5");
    EXPECT_EQ(text, "Q");

    // Without an answer behind it the stray ends the wait at the idle limit.
    qbXmitPacket("Q", 1, 1);
    line.InjectLine(FramePacket("E5,5", 1));
    EXPECT_EQ(qbProcessChar(text, 1, 1, message, 0), kLinkTimeout);
    EXPECT_EQ(message, "Exceeded 5 Second Timeout.");
}

TEST_F(SilentLine, GarbageWithoutFrameEndsWithBufferTimeout) {
    qbXmitPacket("E", 1, 1);
    line.InjectLine(std::string(40, '\x22'));
    std::string text, message;
    EXPECT_EQ(qbProcessChar(text, 1, 1, message, 0), kLinkTimeout);
    EXPECT_EQ(message, "Exceeded Buffer Timeout.");
    EXPECT_EQ(gLink.RxCount, 0);
}

// A scripted line on port 1: settings and outputs go nowhere; the derived
// port says what arrives.
class ScriptedPort : public SerialPort {
public:
    int Open(int) override { return open_ = true, 0; }
    void Close() override { open_ = false; }
    bool IsOpen() const override { return open_; }
    int PortNumber() const override { return 1; }
    int SetSettings(const SerialSettings&) override { return 0; }
    SerialSettings Settings() const override { return {}; }
    int SetRts(bool) override { return 0; }
    int SetDtr(bool) override { return 0; }
    int Output(const std::string&) override { return 0; }
    std::string LastErrorText() const override { return ""; }

private:
    bool open_ = false;
};

// A line that never stops delivering bad frames.
class FloodPort : public ScriptedPort {
public:
    int InBufferCount() override { return 4096; }
    int Input(std::string& bytes, int maxBytes) override {
        bytes.clear();
        while (static_cast<int>(bytes.size()) < maxBytes) bytes += Bytes({0x81, 'E', 0x81, 0x7F});
        bytes.resize(static_cast<size_t>(maxBytes));
        read_ += maxBytes;
        return 0;
    }
    long read_ = 0;
};

TEST_F(LinkFixture, FloodOfBadFramesStaysBoundedAndEndsAtTheScanLimit) {
    FloodPort flood;
    flood.Open(1);
    gLink.CommPortControl = &flood;
    qbXmitPacket("E", 1, 1);
    std::string text, message;
    EXPECT_EQ(qbProcessChar(text, 1, 1, message, 0), kLinkTimeout);
    EXPECT_EQ(message, "Exceeded 15 Second Timeout.");
    EXPECT_EQ(gLink.RxCount, 0);
    EXPECT_LE(gLink.RxPayload.size(), static_cast<size_t>(kRxBufSize));
}

// A line whose bytes arrive at set times, and whose waits take time as a
// system port's do: until the next byte arrives or the wait's time is up.
class TimedLine : public ScriptedPort {
public:
    explicit TimedLine(TestClock& clock) : clock_(clock) {}
    void Arrive(double at, const std::string& bytes) { due_.push_back({at, bytes}); }

    int InBufferCount() override {
        int n = 0;
        for (const auto& [at, bytes] : due_)
            if (at <= clock_.Elapsed()) n += static_cast<int>(bytes.size());
        return n;
    }
    int Input(std::string& bytes, int maxBytes) override {
        bytes.clear();
        while (!due_.empty() && due_.front().first <= clock_.Elapsed() &&
               static_cast<int>(bytes.size() + due_.front().second.size()) <= maxBytes) {
            bytes += due_.front().second;
            due_.pop_front();
        }
        return 0;
    }
    bool WaitForInput(int timeoutMs) override {
        ++waits;
        if (InBufferCount() > 0) return true;
        double wait = timeoutMs / 1000.0;
        if (!due_.empty()) wait = std::min(wait, due_.front().first - clock_.Elapsed());
        clock_.Advance(wait);
        return InBufferCount() > 0;
    }

    int waits = 0;

private:
    TestClock& clock_;
    std::deque<std::pair<double, std::string>> due_;
};

struct QuietCase {
    const char* name;
    std::vector<std::pair<double, std::string>> arrivals;  // seconds after the command
    int32_t mode;
    int32_t status;
    const char* message;
    const char* text;
    double minSeconds, maxSeconds;
};

class QuietLine : public LinkFixture, public ::testing::WithParamInterface<QuietCase> {};

// A read waits for the port until its next time limit instead of waking every
// millisecond, and still ends at the limit or as soon as the bytes it needs
// arrive.
TEST_P(QuietLine, WaitsOutItsLimitsInFewWaitsAndTakesBytesWhenTheyArrive) {
    const QuietCase& c = GetParam();
    TimedLine line(clock);
    line.Open(1);
    gLink.CommPortControl = &line;
    qbXmitPacket("Q", 1, 1);
    const double start = clock.Elapsed();
    for (const auto& [after, bytes] : c.arrivals) line.Arrive(start + after, bytes);
    std::string text, message;
    EXPECT_EQ(qbProcessChar(text, 1, 1, message, c.mode), c.status);
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(text.substr(0, text.find('\0')), c.text);
    const double took = clock.Elapsed() - start;
    EXPECT_GE(took, c.minSeconds);
    EXPECT_LE(took, c.maxSeconds);
    EXPECT_LT(line.waits, 60);
}

const std::string kAck = FramePacket("Q\x03", 1);

INSTANTIATE_TEST_SUITE_P(
    Limits, QuietLine,
    ::testing::Values(
        QuietCase{"silent", {}, 0, kLinkTimeout, "Exceeded 5 Second Timeout.", "", 5, 5.1},
        QuietCase{"silent_probe", {}, 1, kLinkTimeout, "Exceeded 5 Second Timeout.", "", 2, 2.1},
        QuietCase{"answer_after_a_second", {{1, kAck + FramePacket("Q", 1)}}, 0, kLinkResponse,
                  "Q  CmdCycle: True", "Q", 1, 1.1},
        // A frame without its end: the read loop waits for the end until its limit.
        QuietCase{"frame_without_end", {{0, "\x81QQ"}}, 0, kLinkTimeout, "Exceeded Buffer Timeout.", "", 5, 5.1},
        // The checksum byte comes late: the wait ends when it arrives.
        QuietCase{"late_checksum",
                  {{0, kAck + FramePacket("Q", 1).substr(0, 3)}, {2, FramePacket("Q", 1).substr(3)}},
                  0, kLinkResponse, "Timeout waiting for complete packet. (0)", "Q", 2, 2.1},
        // A wrong checksum is dropped after the discard limit and more than
        // twenty bad scans; the answer behind it is then taken.
        QuietCase{"bad_checksum_then_answer",
                  {{0, FramePacket("E", 1).substr(0, 3) + "\x7F"}, {1, kAck + FramePacket("Q", 1)}}, 0,
                  kLinkResponse, "Timeout waiting for complete packet. (20)", "Q", 5, 5.1}),
    [](const ::testing::TestParamInfo<QuietCase>& info) { return std::string(info.param.name); });

TEST_F(LinkFixture, ReadAcrossMidnightDoesNotTimeOutEarly) {
    TestClock lateClock(86399.9);  // 0.1 s before midnight
    board.Faults().noAnswer = 1;
    std::string text, message;
    double start = lateClock.Elapsed();
    EXPECT_EQ(Exchange("E", text, message), kLinkTimeout);
    EXPECT_GE(lateClock.Elapsed() - start, 5.0);
    // And an answer that comes after midnight is taken normally.
    EXPECT_EQ(Exchange("E", text, message), kLinkResponse);
}

TEST_F(LinkFixture, SendingDrainsTheOutstandingAnswerFirst) {
    qbXmitPacket("E", 1, 1);  // its answer is never read by the caller
    std::string text, message;
    EXPECT_EQ(Exchange("Q", text, message), kLinkResponse);
    EXPECT_EQ(text, "Q");
}

TEST_F(LinkFixture, BaudSwitchAppliesOnTheAcknowledge) {
    EXPECT_EQ(qbSetBaud(1, 7), 1);
    EXPECT_EQ(board.Baud(), 38400);
    EXPECT_EQ(port.Settings().baud, 38400);
    EXPECT_EQ(gLink.BaudChangePending, 0);
    EXPECT_EQ(board.Commands().back(), "~2");
    EXPECT_EQ(qbSetBaud(0, 7), 0);
}

TEST_F(LinkFixture, ProbeFindsTheBoardAtAnotherRateAndSwitchesIt) {
    board.SetBaud(38400);
    port.Close();
    EXPECT_EQ(qbInitComm(port, 1, 9, 2048), 1);
    EXPECT_EQ(std::vector<int>(port.BaudTrail().begin(), port.BaudTrail().end()),
              (std::vector<int>{9600, 19200, 38400, 115200}));
    EXPECT_EQ(board.Commands(), (std::vector<std::string>{"Q", "~4", "Q"}));
    EXPECT_EQ(board.Baud(), 115200);
    EXPECT_EQ(port.Settings().baud, 115200);
}

TEST_F(LinkFixture, ProbeWithoutBoardAsksTheOperator) {
    RecordingCommErrorView& view = screen.commError;
    view.Answer({CommErrorClose::Retry, false});            // retry once
    view.Answer({CommErrorClose::ContinueOffline, false});  // then continue off line
    board.Faults().noAnswer = -1;
    port.Close();
    EXPECT_EQ(qbInitComm(port, 1, 9, 2048), 0);
    EXPECT_EQ(view.Shown(), 2);
    EXPECT_EQ(gLink.CommErrorAnswer, 2);
    // Each round tries the configured rate, then all five; the board hears
    // the probes sent at its own rate and answers none.
    EXPECT_EQ(board.Commands(), (std::vector<std::string>{"Q", "Q", "Q"}));
    EXPECT_EQ(std::vector<int>(port.BaudTrail().begin(), port.BaudTrail().end()),
              (std::vector<int>{9600, 19200, 38400, 57600, 115200, 9600, 9600, 19200, 38400, 57600, 115200}));

    // Once told to stop checking, the probe gives up without asking.
    gLink.CommErrorAnswer = 99;
    port.Close();
    EXPECT_EQ(qbInitComm(port, 1, 9, 2048), 0);
    EXPECT_EQ(view.Shown(), 2);
}

TEST_F(LinkFixture, PortThatCannotOpenCountsAsNoBoard) {
    port.Close();
    port.FailNextOpen(kCommInvalidPortNumber);
    EXPECT_EQ(qbInitComm(port, 3, 9, 2048), 0);
    EXPECT_FALSE(port.IsOpen());
}

TEST_F(LinkFixture, BoardTrafficGoesToTheCommunicationLog) {
    TempFolder folder;
    gManual.CommLogBoard = 1;
    std::string text, message;
    Exchange("e", text, message);
    EXPECT_EQ(folder.Read("CommLog.txt"), "< E\r\n> E0,0,0,0,0\r\n");
}

TEST_F(LinkFixture, CloseClosesThePort) {
    EXPECT_EQ(qbCloseComm(1), 1);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(qbCloseComm(1), 1);
}

}  // namespace
}  // namespace qv::test
