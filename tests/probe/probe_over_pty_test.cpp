// A slow probe search against the board over a real pseudo-terminal, the
// board served from its own thread on the system clock: over a fast link many
// polls pass between two steps of a slow move, and the watch must not take
// that for the end of the move.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "app/config/state.h"
#include "app/display/state.h"
#include "app/link/packet_link.h"
#include "app/link/state.h"
#include "app/probe/probe_search.h"
#include "app/probe/state.h"
#include "platform/serial_port.h"
#include "sim/probe_part.h"
#include "sim/pty_server.h"
#include "tests/link/axis_scale.h"
#include "tests/probe/probe_fixture.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"

namespace qv::test {
namespace {

class ProbeOverPty : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(server.Open(&error)) << error;
        ::setenv("QVKWN_COM7", server.SlavePath().c_str(), 1);
        running = true;
        serving = std::thread([this] {
            while (running) server.Poll(5);
        });
        ResetProgramState();
        gParams.ControllerType = "QB710";
        gDisplay.MachineMode = 1;
        Use2000StepsPerUnit(10);
        gParams.maxspeed = 2000;
        gParams.maxrampedspeed = 20000;
        gParams.MaxStepRate = 40000;
        gParams.ProbeQuickTouch = 0;
        gProbe = ProbeState{};
        gProbe.ProbeDelayTime = 0.01f;
        port = CreateSystemSerialPort();
        ASSERT_EQ(qbInitComm(*port, 7, 9, 2048), 1);
        gLink.QB710InUse = 1;
        gLink.qbport = 7;
    }
    void TearDown() override {
        running = false;
        if (serving.joinable()) serving.join();
        if (port) port->Close();
        gLink = LinkState{};
        ::unsetenv("QVKWN_COM7");
        ResetProgramState();
    }
    int32_t Counter(int motor) {
        std::lock_guard<std::mutex> lock(server.Mutex());
        return board.Machine().Counter(motor);
    }

    RecordingScreen screen;
    sim::Qb710Board board{115200};
    sim::PtyServer server{board};
    std::atomic<bool> running{false};
    std::thread serving;
    std::unique_ptr<SerialPort> port;
};

// The pocket of the collect-geometry window's first try, the probe started
// away from the origin, a few hundredths short of the +X wall, at contact
// speeds that step every 6 and every 30 ms.
TEST_F(ProbeOverPty, ASlowSearchFindsTheWallAndTheBoardStaysPutAfterTheStop) {
    sim::ProbePart part;
    part.probeInput = 1;
    part.stepsPerUnit[0] = part.stepsPerUnit[1] = part.stepsPerUnit[2] = kStepsPerUnit;
    part.tipDiameter = 0.25;
    part.Pocket(-1, -0.5, 1, 0.5);
    PlacePartOnServedBoard(server, board, part);
    for (float speed : {5.0f, 1.0f}) {
        SCOPED_TRACE(speed);
        {
            // The tip's edge 0.02 before the wall.
            std::lock_guard<std::mutex> lock(server.Mutex());
            board.Machine().SetCounter(sim::kX, 1710);
            board.Machine().SetCounter(sim::kY, 200);
        }
        // What the board did on each command, read as it executes it: the
        // board runs on the system clock, so how far it steps while the host
        // reacts depends on how soon the host gets a core; what the host must
        // do is stop on the status read that shows the contact and the one
        // that confirms it, with no other status read between.
        struct Executed {
            char letter;
            bool touching;
            int32_t x;
        };
        std::vector<Executed> executed;
        board.SetCommandSink([&](const std::string& command) {
            executed.push_back({command.empty() ? '\0' : command[0], board.Machine().ProbeTouching(),
                                board.Machine().Counter(sim::kX)});
        });
        float x = -7, y = -7;
        EXPECT_EQ(FindEdgeAtAngle(1, 0.2f, 0, speed, x, y, -1, 0, 0), -1) << "the wall was found";
        EXPECT_EQ(gProbe.ProbeMoveStopped, 0);
        {
            std::lock_guard<std::mutex> lock(server.Mutex());
            board.SetCommandSink(nullptr);
        }
        const int32_t stoppedAt = Counter(sim::kX);
        const auto touched = std::find_if(executed.begin(), executed.end(), [](const Executed& e) { return e.touching; });
        ASSERT_NE(touched, executed.end()) << "the probe never touched the wall";
        const auto stop = std::find_if(touched, executed.end(), [](const Executed& e) { return e.letter == 'Q'; });
        ASSERT_NE(stop, executed.end()) << "no stop after the touch";
        EXPECT_EQ(std::count_if(touched, stop, [](const Executed& e) { return e.letter == 'S'; }), 2)
            << "stopped on the first status that showed the touch and its confirmation";
        EXPECT_EQ(stop->x, stoppedAt) << "stopped where the stop found it, not run on";
        EXPECT_FLOAT_EQ(x, stoppedAt / kStepsPerUnit);
        // Long past where the move would have ended, nothing has moved.
        server.SkipAhead(1000);
        EXPECT_EQ(Counter(sim::kX), stoppedAt);
        EXPECT_EQ(Counter(sim::kY), 200);
    }
}

}  // namespace
}  // namespace qv::test
