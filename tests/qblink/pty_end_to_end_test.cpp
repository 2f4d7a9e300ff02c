// Qblink over Siolink on a real pseudo-terminal, with the board simulator
// serving the other side from a thread. Every wait is bounded.
#include <gtest/gtest.h>

#include <asm/termios.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "libs/qblink/library_state.h"
#include "libs/qblink/qblink.h"
#include "libs/siolink/port_table.h"
#include "sim/pty_server.h"
#include "tests/qblink/recording_ui.h"

extern "C" int ioctl(int fd, unsigned long request, ...) noexcept;

namespace qblink::test {
namespace {

using Strings = std::vector<std::string>;

class QblinkPty : public ::testing::Test {
protected:
    void SetUp() override {
        ResetLibraryState();
        siolink::ResetPortTable();
        std::string error;
        ASSERT_TRUE(server.Open(&error)) << error;
        ::setenv("QVKWN_COM2", server.SlavePath().c_str(), 1);
        thread = std::thread([this] {
            while (running) server.Poll(5);
        });
    }
    void TearDown() override {
        running = false;
        thread.join();
        siolink::ResetPortTable();
        ResetLibraryState();
        ::unsetenv("QVKWN_COM2");
    }

    int32_t Send(const char* command, unsigned char address = 1) { return qbXmitPacket(command, &address, &port); }
    // The statuses of the next `frames` completed frames (bounded wait).
    std::vector<int32_t> Replies(size_t frames) {
        std::vector<int32_t> statuses;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (statuses.size() < frames && std::chrono::steady_clock::now() < end) {
            // A frame completes with its checksum byte, also when it gives 0.
            const bool checksumNext = State().link.packetComplete != 0;
            const int32_t r = qbProcessChar(reply, &port, addresses, message);
            if (r == -100) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            else if (r != 0 || checksumNext) statuses.push_back(r);
        }
        return statuses;
    }
    Strings Commands() {
        std::lock_guard<std::mutex> lock(server.Mutex());
        return board.Commands();
    }
    unsigned LineRate() {
        termios2 t{};
        ::ioctl(siolink::AnyRecord(port)->Fd(), TCGETS2, &t);
        return t.c_ospeed;
    }

    qv::sim::Qb710Board board{9600, 1};
    qv::sim::PtyServer server{board};
    std::atomic<bool> running{true};
    std::thread thread;
    RecordingUi ui;
    int32_t port = 1;
    unsigned char reply[kReplySize] = {};
    int32_t addresses[2] = {};
    char message[kMessageSize] = {};
};

TEST_F(QblinkPty, ScansChangesTheRateAndTalksAtTheNewRate) {
    EXPECT_EQ(Send("~4"), -200);
    EXPECT_EQ(ui.Boxes(), (Strings{"Baud rate cannot be changed.\n\rMust call qbCheckDevices() first."}));

    int32_t presence[129] = {};
    int32_t count = 0, queue = 2048;
    ASSERT_EQ(qbCheckDevices(presence, &port, &count, message, &queue), 5);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(presence[1], 1);
    EXPECT_EQ(LineRate(), 9600u);

    ASSERT_EQ(Send("~4", 9), 0);
    // The acknowledgement switches the port; the board answers "~" at the new rate.
    EXPECT_EQ(Replies(2), (std::vector<int32_t>{3, 0}));
    EXPECT_EQ(LineRate(), 115200u);

    ASSERT_EQ(Send("?"), 0);
    EXPECT_EQ(Replies(2), (std::vector<int32_t>{3, 6}));
    EXPECT_STREQ(reinterpret_cast<const char*>(reply), "?QB710 Simulator 1.00");
    EXPECT_EQ(addresses[0], 1);
    EXPECT_EQ(Commands(), (Strings{"*", "~4", "?"}));
    // The scan closes the port before opening it, and the caller had not opened it.
    EXPECT_EQ(ui.Boxes(), (Strings{"Baud rate cannot be changed.\n\rMust call qbCheckDevices() first.",
                                   "Selected COM port not open.\n\rInitialize comm port."}));
    EXPECT_EQ(qbCloseComm(&port), 1);
}

TEST_F(QblinkPty, ANegativeCodeForEveryFailure) {
    int32_t baud = 9, queue = 1024, missing = 9;
    EXPECT_EQ(qbInitComm(&missing, &baud, &queue), -1);
    EXPECT_EQ(Send("Q"), -3);
    EXPECT_EQ(qbCloseComm(&port), -3);
    ASSERT_EQ(qbInitComm(&port, &baud, &queue), 1);
    EXPECT_EQ(qbInitComm(&port, &baud, &queue), -103);  // the device is held
    int32_t refused = -1;                                 // no such rate
    EXPECT_EQ(qbSetBaud(&port, &refused), -103);
    EXPECT_EQ(LineRate(), 115200u);
    EXPECT_EQ(Send(std::string(47, 'A').c_str()), -101);
    EXPECT_EQ(qbProcessChar(reply, &port, addresses, message), -100);
    EXPECT_EQ(qbCloseComm(&port), 1);
}

}  // namespace
}  // namespace qblink::test
