// The start-up end to end: the load step reaches the QB710 board simulator
// over a real pseudo-terminal on serial port 1, as ./run.sh --sim sets it up,
// and the read-out shows where the board stands. Every wait is bounded.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "app/config/state.h"
#include "app/display/state.h"
#include "app/display/status_bar.h"
#include "app/link/state.h"
#include "app/mainwin/shutdown.h"
#include "app/mainwin/startup.h"
#include "app/mainwin/state.h"
#include "platform/serial_port.h"
#include "sim/pty_server.h"
#include "sim/qb710_board.h"
#include "tests/mainwin/example_setup.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"
#include "tests/support/temp_folder.h"
#include "tests/support/temp_registry.h"

namespace qv {
namespace {

class StartupOverPty : public ::testing::Test {
protected:
    void SetUp() override {
        test::ResetProgramState();
        gMainWin.Screen = {1920, 1080, 15, 15};
        folder.Write("quarv.def", " 0 \r\nQB710-COM1.qvs\r\n");
        folder.Write("QB710-COM1.qvs", test::ExampleSetup());
        folder.Write("os.dat", "WINVISTA\r\n");
        std::string error;
        ASSERT_TRUE(server.Open(&error)) << error;
        ::setenv("QVKWN_COM1", server.SlavePath().c_str(), 1);
        running = true;
        thread = std::thread([this] {
            while (running) server.Poll(5);
        });
    }
    void TearDown() override {
        if (gLink.QB710InUse) {
            gMainWin.Visible = 0;
            mnuFileExit_Click();  // closes the port
        }
        running = false;
        if (thread.joinable()) thread.join();
        ::unsetenv("QVKWN_COM1");
        gLink = LinkState{};
    }
    std::vector<std::string> Commands() {
        std::lock_guard<std::mutex> lock(server.Mutex());
        return board.Commands();
    }

    test::TempFolder folder;
    test::TempRegistry registry;
    test::RecordingScreen screen;
    sim::Qb710Board board{115200};
    sim::PtyServer server{board};
    std::atomic<bool> running{false};
    std::thread thread;
};

TEST_F(StartupOverPty, ReachesTheBoardAndShowsItsPosition) {
    {
        std::lock_guard<std::mutex> lock(server.Mutex());
        board.Machine().SetCounter(sim::kX, 777);  // wherever it was left
    }
    Form_Load();

    EXPECT_TRUE(screen.dialogs.Messages().empty());
    EXPECT_EQ(gLink.ControllerStatus, 4);
    EXPECT_EQ(gLink.QB710InUse, 1);
    EXPECT_FALSE(gLink.FirmwareVersion.empty());
    const std::vector<std::string> commands = Commands();
    // The start position went to the board twice (Init As Start Position,
    // then the start position's own load), the settings after it, and the
    // first counter read last.
    int loads = 0;
    for (const std::string& c : commands) loads += c == "L-12000,8000,0,0";
    EXPECT_EQ(loads, 2);
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.back(), "E");
    {
        std::lock_guard<std::mutex> lock(server.Mutex());
        EXPECT_EQ(board.Machine().Counter(sim::kX), -12000);
        EXPECT_EQ(board.Machine().Counter(sim::kZ), 8000);
    }
    // The read-out shows the board's position, the start position; the
    // idle follow-up starts from the board's own counters.
    EXPECT_EQ(gDisplay.lblCounterX, "1.5000");
    EXPECT_EQ(gDisplay.lblCounterY, "0.0000");
    EXPECT_EQ(gDisplay.lblCounterZ, "0.5000");
    EXPECT_EQ(gMainWin.LastCounterFields[1], -12000);
    EXPECT_EQ(gMainWin.LastCounterFields[2], 8000);
    EXPECT_EQ(StatusText(2), "STATUS: Idle");
    EXPECT_EQ(gMainWin.MainFormLoading, 0);
    EXPECT_EQ(Menu(MenuId::mnuViewTrackTool).Visible, -1);  // a QB710 can track the tool
}

}  // namespace
}  // namespace qv
