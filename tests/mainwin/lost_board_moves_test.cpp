// The machine commands whose moves a board loses half-way, falling silent for
// good (its machine runs on until it reads what waits for it): the move's
// watch gives up on it and writes the whole stop for it at once, then tells
// the operator; No to the next exchange's question takes the link off line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "app/display/readout.h"
#include "app/display/status_bar.h"
#include "app/link/command_channel.h"
#include "app/mainwin/machine_commands.h"
#include "app/manual/move_to_point.h"
#include "app/manual/state.h"
#include "tests/mainwin/board_fixture.h"

namespace qv::test {
namespace {

const std::string kBoardLost = "No usable counter reply from the QB710 while watching the move.\r\rThe run is stopped.";

struct LostMove {
    const char* name;
    void (*arrange)(sim::Qb710Board&);  // where the machine stands and what it is set up for
    void (*command)();
    int motor;            // the axis that moves, and how far it goes before the board falls silent
    int32_t silentAfter;
};

void PrintTo(const LostMove& move, std::ostream* os) { *os << move.name; }

class LostBoardMoves : public BoardFixture, public ::testing::WithParamInterface<LostMove> {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        gParams.PartDimZ = 2;
    }
    float Position(int motor) const {
        return motor == sim::kX ? gLink.mxpos : motor == sim::kY ? gLink.mypos : gLink.mzpos;
    }
    size_t writtenAtPause = 0;
};

void ExampleMoveToPoint() {
    LoadMove2Point();
    Move2PointActivate();
    Move2PointAbsolute_Click();
    gManual.move2Point.txtXdist = "2";
    Move2PointAccept();
}

// The whole stop is on the line before the operator is told; the read-out and
// the position the program keeps (targets, block words, drawn tool) are where
// the board last answered, neither the move's target nor the start position,
// and the status bar says that nothing newer is known; the Z ruler shows the
// tool in range. The board, reading late, stops with every output off.
TEST_P(LostBoardMoves, StopAtOnceAndKeepWhereTheBoardLastAnswered) {
    const LostMove& c = GetParam();
    c.arrange(board);
    const int32_t from = Counter(c.motor);
    SendAndGet("C1,0");
    clock.OnPump([&] {
        if (writtenAtPause != 0 || std::abs(Counter(c.motor) - from) < c.silentAfter) return;
        port.Pause();
        writtenAtPause = port.Written().size();
    });
    bool stopWrittenWhenTold = false;
    size_t boxesBefore = 0;
    dialogs.onMessage = [&](const RecordedBox& box) {
        if (box.text != kBoardLost) return;
        boxesBefore = Texts().size() - 1;
        std::vector<std::string> stop = {"}", "Q"};
        for (int n = 1; n <= 8; ++n) stop.push_back("C" + std::to_string(n) + ",1");
        stopWrittenWhenTold = WroteInOrder(writtenAtPause, stop);
    };
    dialogs.Answer(vbOK);  // the board lost
    dialogs.Answer(vbNo);  // the next exchange's question
    c.command();
    clock.OnPump(nullptr);
    dialogs.onMessage = nullptr;

    ASSERT_NE(writtenAtPause, 0u);
    EXPECT_EQ(boxesBefore, 0u);
    EXPECT_TRUE(stopWrittenWhenTold) << "the stop was not on the line when the operator was told";
    ASSERT_EQ(Texts().size(), 2u);
    EXPECT_EQ(Texts()[1].rfind("QB710 Communication Error. ", 0), 0u);
    EXPECT_EQ(gLink.QB710InUse, 0);
    EXPECT_EQ(gDisplay.GraphicsMode, 1);

    // Some way along, short of where the board fell silent.
    const float moved = std::abs(Position(c.motor) * 2000 - from);
    EXPECT_GT(moved, 0);
    EXPECT_LE(moved, c.silentAfter + 100);
    EXPECT_EQ(gLink.XTarget, gLink.mxpos);
    EXPECT_EQ(gLink.YTarget, gLink.mypos);
    EXPECT_EQ(gLink.ZTarget, gLink.mzpos);
    EXPECT_EQ(gInterp.XParam, gLink.mxpos);
    EXPECT_EQ(gInterp.YParam, gLink.mypos);
    EXPECT_EQ(gInterp.ZParam, gLink.mzpos);
    ShowReadout();
    EXPECT_EQ(gDisplay.lblCounterX, ReadoutText(gLink.mxpos, "i"));
    EXPECT_EQ(gDisplay.lblCounterY, ReadoutText(gLink.mypos, "i"));
    EXPECT_EQ(gDisplay.lblCounterZ, ReadoutText(gLink.mzpos, "i"));
    EXPECT_EQ(gDisplay.Frame3Caption, "Z-Axis");
    EXPECT_EQ(StatusText(2), kLastReportedStatus);
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    EXPECT_EQ(gMotion.SpecialOp, 0);

    port.Resume();
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(board.Machine().Output(n), 1) << "output " << n;
    const int32_t stoppedAt = Counter(c.motor);
    clock.Advance(1000);
    board.Advance(clock.MonotonicSeconds());
    EXPECT_EQ(Counter(c.motor), stoppedAt) << "the board went on after the stop";
    EXPECT_FALSE(board.Machine().Moving());
}

INSTANTIATE_TEST_SUITE_P(
    Commands, LostBoardMoves,
    ::testing::Values(
        // The seek up to a Z sensor far away: a hundred inches up is the target.
        LostMove{"HomeToLimits",
                 [](sim::Qb710Board&) {
                     gParams.ZLimitDir = 1;
                     gParams.XLimitDir = gParams.YLimitDir = 0;
                 },
                 mnuCtrlHomeLmts_Click, sim::kZ, 1000},
        // From X 2 back to the start at 0.
        LostMove{"ReturnToStart",
                 [](sim::Qb710Board& board) {
                     board.Machine().SetCounter(sim::kX, 4000);
                     gLink.mxpos = 2;
                 },
                 mnuCtrlRetToStrt_Click, sim::kX, 1000},
        LostMove{"MoveToPoint", [](sim::Qb710Board&) {}, ExampleMoveToPoint, sim::kX, 1000}),
    [](const ::testing::TestParamInfo<LostMove>& info) { return std::string(info.param.name); });

// Yes to every question while the board stays silent: the move to a point is
// given up on once; nothing then waits for the end of the move that was
// lost, so the operator is told once.
TEST_F(LostBoardMoves, AMoveToAPointLostIsGivenUpOnOnce) {
    clock.OnPump([&] {
        if (writtenAtPause == 0 && Counter(sim::kX) >= 1000) {
            port.Pause();
            writtenAtPause = port.Written().size();
        }
    });
    for (int i = 0; i < 100; ++i) dialogs.Answer(vbYes);
    ExampleMoveToPoint();
    clock.OnPump(nullptr);
    const std::vector<std::string> texts = Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), kBoardLost), 1);
    EXPECT_EQ(StatusText(2), kLastReportedStatus);
}

}  // namespace
}  // namespace qv::test
