// A termination signal in the middle of a machine run: the run stops, the
// board drops its move, every output goes off, and the program ends without
// a question, its placement stored and its port closed.
#include <gtest/gtest.h>

#include "app/interp/state.h"
#include "app/link/state.h"
#include "app/mainwin/shell.h"
#include "app/mainwin/shutdown.h"
#include "app/config/state.h"
#include "app/mainwin/state.h"
#include "app/prompts/stop_dialog.h"
#include "tests/interp/machine_run_fixture.h"
#include "tests/support/temp_registry.h"

namespace qv::test {
namespace {

using sim::kX;

class SignalEnd : public MachineRun {
protected:
    void SetUp() override {
        MachineRun::SetUp();
        gMainWin.Placement = {1500, 3000, 9000, 12000, vbNormal};
        gMainWin.Screen = {1920, 1080, 15, 15};
    }
    TempRegistry registry;
};

TEST_F(SignalEnd, MidMoveTheRunStopsTheOutputsGoOffAndNothingIsAsked) {
    gInterp.ProgramTested = 1;
    Program({"M03", "M08", "G01 X5 F10", "G01 X10", "M05"});
    int32_t atSignal = 0;
    clock.OnPump([&] {
        // Half way along the first cut, with the spindle and coolant on.
        if (!gMainWin.SignalEndRequested && Counter(kX) >= 4000) {
            atSignal = Counter(kX);
            EndOnSignal();
        }
    });
    Run();
    ASSERT_TRUE(gMainWin.SignalEndRequested);
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    EXPECT_TRUE(gMainWin.QuitRequested);
    // The outputs went off before the program's loops had even returned.
    EXPECT_TRUE(Contains(AllOff()));

    // The rest of the end, once the loops have returned.
    CarryOutShutDown();
    EXPECT_TRUE(dialogs.Messages().empty());  // no report, no question
    EXPECT_EQ(gLink.QB710InUse, 0);           // the port is closed
    EXPECT_TRUE(registry.Stored("Top").has_value());
    EXPECT_EQ(screen.shell.calls, (std::vector<std::string>{"UnloadAllForms[ ]", "UnloadMainWindow"}));

    // The board, left to run on well past the cut's end, holds no move.
    const int32_t stoppedAt = Counter(kX);
    EXPECT_LT(stoppedAt, 10000);
    EXPECT_GE(stoppedAt, atSignal);
    board.Machine().Advance(clock.MonotonicSeconds() + 60);
    EXPECT_FALSE(board.Machine().Moving());
    EXPECT_EQ(Counter(kX), stoppedAt);
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(board.Machine().Output(n), 1) << "output " << n;  // inverted: 1 is off

    // A second signal changes nothing.
    const size_t commands = wire.size();
    EndOnSignal();
    EXPECT_EQ(wire.size(), commands);
}

// A signal while a run's M01 pause is open: the spindle and the coolant the
// pause took down stay down, and nothing moves: the run has ended, so the
// pause's end brings nothing back.
TEST_F(SignalEnd, InTheM01PauseNothingIsSwitchedOnAgainAndNothingMoves) {
    gInterp.ProgramTested = 1;
    gParams.MachineType = "MILL";
    Program({"G90", "M03", "M08", "M01", "G01 X0.1 F60", "M02"});
    size_t atSignal = 0;
    screen.stopDialog.onShow = [&](StopDialog&) {
        ASSERT_TRUE(Contains({"C1,0"}));  // the spindle ran before the pause
        atSignal = wire.size();
        EndOnSignal();
    };
    Run();
    screen.stopDialog.onShow = nullptr;
    ASSERT_GT(atSignal, 0u);
    for (size_t i = atSignal; i < wire.size(); ++i) {
        const std::string& c = wire[i];
        EXPECT_FALSE(c.size() > 2 && c[0] == 'C' && c.substr(c.size() - 2) == ",0") << "switched on: " << c;
        EXPECT_NE(c[0], 'M') << "moved: " << c;
    }
    EXPECT_EQ(Counter(kX), 0);
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(board.Machine().Output(n), 1) << "output " << n;  // inverted: 1 is off
}

}  // namespace
}  // namespace qv::test
