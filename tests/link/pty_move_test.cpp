// One straight move end to end: the program's link on a real pseudo-terminal,
// the board simulator serving the other side from a thread, the system clock.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "app/config/state.h"
#include "app/display/state.h"
#include "app/interp/state.h"
#include "app/link/linear_move.h"
#include "app/link/packet_link.h"
#include "app/link/state.h"
#include "platform/serial_port.h"
#include "sim/pty_server.h"
#include "tests/link/axis_scale.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"

namespace qv::test {
namespace {

TEST(PtyMove, AFeedMoveEndsWithTheBoardsCountersAtTheTarget) {
    sim::Qb710Board board(115200);
    sim::PtyServer server(board);
    std::string error;
    ASSERT_TRUE(server.Open(&error)) << error;
    ::setenv("QVKWN_COM6", server.SlavePath().c_str(), 1);
    std::atomic<bool> running{true};
    // The thread must be serving before qbInitComm runs, since its probe needs the board's answer
    // to succeed.
    std::thread serving([&] {
        while (running) server.Poll(5);
    });
    RecordingScreen screen;
    ResetProgramState();
    gParams.ControllerType = "QB710";
    gDisplay.MachineMode = 1;
    Use2000StepsPerUnit(10);
    // The feed of 4000 steps a second lies below the 20000 and 40000 set here, and the speed
    // expected below is not cut.
    gParams.maxspeed = 2000;
    gParams.maxrampedspeed = 20000;
    gParams.MaxStepRate = 40000;
    std::unique_ptr<SerialPort> port = CreateSystemSerialPort();
    ASSERT_EQ(qbInitComm(*port, 6, 9, 2048), 1);
    gLink.QB710InUse = 1;
    gLink.qbport = 6;

    gInterp.ProgramRunning = -1;
    gInterp.GCode = 1;
    gInterp.FeedRate = 2;  // 4000 steps a second: a tenth of a second
    gLink.XTarget = 0.2f;
    gLink.YTarget = -0.1f;
    int16_t status = 0;
    ExecuteLinearMove(status);

    running = false;
    // The board is read below without the server's mutex, so the serving thread has to end first.
    serving.join();
    EXPECT_EQ(board.Machine().Counter(sim::kX), 400);
    EXPECT_EQ(board.Machine().Counter(sim::kY), -200);
    EXPECT_FLOAT_EQ(gLink.mxpos, 0.2f);
    EXPECT_FLOAT_EQ(gLink.mypos, -0.1f);
    EXPECT_EQ(gMotion.MoveResult, 0);
    EXPECT_TRUE(screen.dialogs.Messages().empty());
    const auto commands = board.Commands();
    // Guards the indexing below; entry 0 belongs to the probe made when the link was opened.
    ASSERT_GE(commands.size(), 4u);
    EXPECT_EQ(commands[1], "V3578");
    // The path is the root of 400 x 400 + 200 x 200, about 447.2 steps. X, the longer axis, gets
    // 4000 x 400 / 447.2 = 3578 steps a second.
    EXPECT_EQ(commands[2], "M400,0,-200,0");
    // 0.2 x 2000 = 400 for X and -0.1 x 2000 = -200 for Y, which stands third, after Z.
    EXPECT_EQ(commands.back(), "S");
    EXPECT_EQ(board.BadFrames(), 0);
    port->Close();
    // gLink outlives this test but the port does not, so no link state may remain that refers to
    // it.
    gLink = LinkState{};
    ::unsetenv("QVKWN_COM6");
}

}  // namespace
}  // namespace qv::test
