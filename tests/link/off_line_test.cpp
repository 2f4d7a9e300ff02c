// No to the communication question: the board is stopped and switched off,
// as far as it hears, before the link goes off line.
#include "app/link/off_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/link/command_channel.h"
#include "app/link/command_set.h"
#include "tests/link/move_fixture.h"

namespace qv::test {
namespace {

// The parameter: the board answers again while the question is open (else
// it stays silent: its line may be gone, or it may read later what waits
// for it).
class GoingOffLine : public MoveFixture, public ::testing::WithParamInterface<bool> {
protected:
    // Spindle and coolant on, and a ten-second move under way on the board.
    void BoardCuttingWithSpindleAndCoolantOn() {
        SendAndGet("C1,0");
        SendAndGet("C2,0");
        SendAndGet("V2000");
        SendAndGet(MoveCommand(20000, 0, 0, 0));
        ASSERT_TRUE(board.Machine().Moving());
    }
    // The commands the board executed after the first `from`.
    std::vector<std::string> CommandsFrom(size_t from) const {
        const std::vector<std::string> all = board.Commands();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
    }
    static std::vector<std::string> AllOff() {
        std::vector<std::string> off;
        for (int n = 1; n <= 8; ++n) off.push_back("C" + std::to_string(n) + ",1");
        return off;
    }
};

// The stop and every output off are sent before the link is closed; a
// silent board holds nothing up: after one short wait the rest is only
// written, and nothing more is asked.
TEST_P(GoingOffLine, TheBoardIsToldToStopAndSwitchOffBeforeTheLinkCloses) {
    const bool answersAgain = GetParam();
    BoardCuttingWithSpindleAndCoolantOn();
    const size_t before = board.Commands().size();
    port.Pause();
    double answered = 0;
    dialogs.onMessage = [&](const RecordedBox&) {
        if (answersAgain) port.Resume();
        answered = clock.Elapsed();
    };
    dialogs.Answer(vbNo);
    DriverSend("E");
    DriverGet("", "E", false, true);
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].text.rfind("QB710 Communication Error. ", 0), 0u);
    if (!answersAgain) {
        EXPECT_LT(clock.Elapsed() - answered, 2.5);
        port.Resume();  // the board reads, late, what was written for it
    }
    const std::vector<std::string> after = CommandsFrom(before);
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.front(), "E");
    EXPECT_NE(std::find(after.begin(), after.end(), "Q"), after.end());
    const std::vector<std::string> off = AllOff();
    EXPECT_NE(std::search(after.begin(), after.end(), off.begin(), off.end()), after.end());
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(board.Machine().Output(n), 1) << "output " << n;
    ExpectBoardStaysPut();
    EXPECT_LT(Counter(sim::kX), 20000);

    EXPECT_EQ(gLink.QB710InUse, 0);
    EXPECT_EQ(gLink.ControllerStatus, 0);
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    EXPECT_EQ(gDisplay.MachineMode, 0);
    EXPECT_EQ(gDisplay.GraphicsMode, 1);
    EXPECT_EQ(gLink.GoingOffLine, 0);
    EXPECT_EQ(gLink.ResponseOutstanding, 0);
    // Off line, nothing more goes out.
    const size_t sent = port.Written().size();
    SendAndGet("C1,0");
    EXPECT_EQ(port.Written().size(), sent);
}

INSTANTIATE_TEST_SUITE_P(Board, GoingOffLine, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return std::string(info.param ? "AnswersAgain" : "StaysSilent");
});

}  // namespace
}  // namespace qv::test
