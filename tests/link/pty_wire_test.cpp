// The exact bytes of the serial link on a real pseudo-terminal: the test holds
// the master side itself and plays the board byte by byte, so the frames are
// checked against literal values rather than against our own simulator.
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>
#include <fcntl.h>

#include "app/link/packet_link.h"
#include "app/link/state.h"
#include "platform/serial_port.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"

namespace qv::test {
namespace {

class PtyWire : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        ASSERT_GE(master, 0);
        ASSERT_EQ(::grantpt(master), 0);
        ASSERT_EQ(::unlockpt(master), 0);
        ::setenv("QVKWN_COM6", ::ptsname(master), 1);
        ASSERT_EQ(port->SetSettingsText("115200,N,8,1"), 0);
        ASSERT_EQ(port->Open(6), 0);
        gLink.CommPortControl = port.get();
        gLink.QB710InUse = 1;
        gLink.qbport = 6;
    }
    void TearDown() override {
        port->Close();
        ::close(master);
        ::unsetenv("QVKWN_COM6");
        ResetProgramState();
    }
    // Everything the program wrote, waiting at most 2 s for `expected` bytes.
    std::string ReadWire(size_t expected) {
        std::string got;
        while (got.size() < expected) {
            pollfd p{master, POLLIN, 0};
            if (::poll(&p, 1, 2000) <= 0) break;
            char buf[256];
            ssize_t n = ::read(master, buf, sizeof buf);
            if (n <= 0) break;
            got.append(buf, static_cast<size_t>(n));
        }
        return got;
    }
    void Answer(const std::string& bytes) { ASSERT_EQ(::write(master, bytes.data(), bytes.size()), (ssize_t)bytes.size()); }

    RecordingScreen screen;
    ScriptedDialogs& dialogs = screen.dialogs;
    std::unique_ptr<SerialPort> port = CreateSystemSerialPort();
    int master = -1;
};

std::string B(std::initializer_list<int> v) {
    std::string s;
    for (int c : v) s.push_back(static_cast<char>(c));
    return s;
}

TEST_F(PtyWire, StopCommandIsFourBytesAndItsAnswerIsTaken) {
    qbXmitPacket("q", 1, 6);
    EXPECT_EQ(ReadWire(4), B({0x81, 0x51, 0x81, 0x53}));
    // Acknowledge "Q" 0x03 and response "Q", each framed with its checksum.
    Answer(B({0x81, 'Q', 0x03, 0x81, (0x81 + 'Q' + 0x03 + 0x81) % 256 % 128}) +
           B({0x81, 'Q', 0x81, (0x81 + 'Q' + 0x81) % 256 % 128}));
    std::string text, message;
    EXPECT_EQ(qbProcessChar(text, 6, 1, message, 0), kLinkResponse);
    EXPECT_EQ(text, "Q");
    EXPECT_EQ(gLink.ResponseOutstanding, 0);
}

TEST_F(PtyWire, SpeedLimitFrameCarriesTheUpperCasedTextAndItsChecksum) {
    qbXmitPacket("f1000,2000,50000", 1, 6);
    const std::string text = "F1000,2000,50000";
    int sum = 0x81 + 0x81;
    for (unsigned char c : text) sum += c;
    EXPECT_EQ(ReadWire(text.size() + 3), "\x81" + text + "\x81" + B({sum % 256 % 128}));
    // A parameter error answers the acknowledge with 0x0E.
    Answer(B({0x81, 'F', 0x03, 0x81, (0x81 + 'F' + 0x03 + 0x81) % 256 % 128}) +
           B({0x81, 'F', 0x0E, 0x81, (0x81 + 'F' + 0x0E + 0x81) % 256 % 128}));
    std::string reply, message;
    EXPECT_EQ(qbProcessChar(reply, 6, 1, message, 0), kLinkTimeout);
    EXPECT_EQ(message, "Parameter error:   f1000,2000,50000");
}

}  // namespace
}  // namespace qv::test
