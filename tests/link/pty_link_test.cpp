// The link over a real pseudo-terminal, with the board simulator serving the
// other side from a thread. Every wait is bounded.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "app/config/state.h"
#include "app/display/state.h"
#include "app/interp/state.h"
#include "app/link/command_channel.h"
#include "app/link/counter_reads.h"
#include "app/link/packet_link.h"
#include "app/link/state.h"
#include "app/manual/state.h"
#include "platform/serial_port.h"
#include "sim/pty_server.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"

namespace qv::test {
namespace {

class PtyLink : public ::testing::Test {
protected:
    void Start(int boardBaud) {
        board = std::make_unique<sim::Qb710Board>(boardBaud);
        server = std::make_unique<sim::PtyServer>(*board);
        std::string error;
        ASSERT_TRUE(server->Open(&error)) << error;
        ::setenv("QVKWN_COM5", server->SlavePath().c_str(), 1);
        running = true;
        thread = std::thread([this] {
            while (running) server->Poll(5);
        });
        ResetProgramState();
        gParams.ControllerType = "QB710";
        gDisplay.MachineMode = 1;
    }
    void TearDown() override {
        running = false;
        if (thread.joinable()) thread.join();
        if (gLink.CommPortControl) gLink.CommPortControl->Close();
        gLink = LinkState{};
        ::unsetenv("QVKWN_COM5");
    }
    std::vector<std::string> Commands() {
        std::lock_guard<std::mutex> lock(server->Mutex());
        return board->Commands();
    }

    RecordingScreen screen;
    ScriptedDialogs& dialogs = screen.dialogs;
    std::unique_ptr<sim::Qb710Board> board;
    std::unique_ptr<sim::PtyServer> server;
    std::unique_ptr<SerialPort> port = CreateSystemSerialPort();
    std::atomic<bool> running{false};
    std::thread thread;
};

TEST_F(PtyLink, OpensAndTalksThroughTheCommandChannel) {
    Start(115200);
    ASSERT_EQ(qbInitComm(*port, 5, 9, 2048), 1);
    gLink.QB710InUse = 1;
    gLink.qbport = 5;
    {
        std::lock_guard<std::mutex> lock(server->Mutex());
        board->Machine().SetCounter(sim::kX, 1200);
        board->Machine().SetCounter(sim::kZ, -35);
        board->Machine().SetCounter(sim::kA, 17);
    }
    DriverSend("e");
    DriverGet("", "E", false, true);
    EXPECT_EQ(gLink.CommandResponse, "E1200,-35,0,17,0");
    EXPECT_EQ(std::vector<int32_t>(gLink.ISParam + 1, gLink.ISParam + 5), (std::vector<int32_t>{1200, -35, 0, 17}));
    DriverSend("f1000,2000,50000");
    DriverGet("", "F", false, true);
    EXPECT_EQ(gLink.CommandResponse, "F");
    EXPECT_EQ(Commands(), (std::vector<std::string>{"Q", "E", "F1000,2000,50000"}));
    EXPECT_TRUE(dialogs.Boxes().empty());
}

TEST_F(PtyLink, AnswersSplitIntoSingleBytesOverTheLine) {
    Start(115200);
    ASSERT_EQ(qbInitComm(*port, 5, 9, 2048), 1);
    gLink.QB710InUse = 1;
    gLink.qbport = 5;
    {
        std::lock_guard<std::mutex> lock(server->Mutex());
        board->Faults().splitBytes = 1;
    }
    // Whether the reader catches a frame half-way depends on the scheduler;
    // either way the call ends with the response. (A wrong letter before the
    // right one ends with a status that depends on whether the two arrive in
    // one read, so it is tested in-process, where arrival is scripted.)
    std::string text, message;
    qbXmitPacket("?", 1, 5);
    EXPECT_EQ(qbProcessChar(text, 5, 1, message, 0), kLinkResponse);
    EXPECT_EQ(text, "?QB710 Simulator 1.00");
    EXPECT_EQ(gLink.ResponseOutstanding, 0);
}

TEST_F(PtyLink, ProbeFindsABoardAtAnotherRate) {
    Start(57600);
    ASSERT_EQ(qbInitComm(*port, 5, 9, 2048), 1);
    EXPECT_EQ(port->Settings().baud, 115200);
    EXPECT_EQ(Commands(), (std::vector<std::string>{"Q", "~4", "Q"}));
    std::lock_guard<std::mutex> lock(server->Mutex());
    EXPECT_EQ(board->Baud(), 115200);
}

}  // namespace
}  // namespace qv::test
