// The start-up end to end: the load step reaches the QB710 board simulator
// over a real pseudo-terminal on serial port 1, as ./run.sh --sim sets it up,
// and the read-out shows where the board stands. Every wait is bounded.
#include <gtest/gtest.h>


#include "app/config/state.h"
#include "app/display/state.h"
#include "app/display/status_bar.h"
#include "app/link/state.h"
#include "app/mainwin/shutdown.h"
#include "app/mainwin/startup.h"
#include "app/mainwin/state.h"
#include "platform/serial_port.h"
#include "sim/qb710_machine.h"
#include "tests/mainwin/board_over_pty_fixture.h"

namespace qv {
namespace {

class StartupOverPty : public test::BoardOverPty {};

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
