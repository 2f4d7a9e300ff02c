// The board's contour buffers as a run in the real main window uses them,
// against the in-process board, contouring on beside off: a buffer goes to
// the board only with a move in it, and a stop leaves none counted open.
#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/interp/pause_dialog.h"
#include "tests/ui/machine_window_fixture.h"

namespace qv::test {
namespace {

// 2000 steps an inch; F600 reads as an inch a second. Each plunge at its
// feed sends its velocity, then a move of Z alone, which leaves the contour;
// the rise at a feed of its own ends the contour before it.
const std::vector<std::string> kPlungesBetweenContours = {
    "G90",         "G00 X0 Y0 Z0.1", "G01 Z-0.1 F300", "G01 X1 F600", "G01 Y1",  "G01 Z0.1 F300",
    "G00 X0 Y0",   "G01 Z-0.1 F300", "G01 X0.5 F600",  "G01 Y0.5",    "G00 Z0.1", "M02"};

class ContourBuffers : public MachineWindow {
protected:
    // F5 to the program's end; the board's commands without the watch's
    // questions.
    std::vector<std::string> RunToTheEnd(const std::vector<std::string>& program, bool contouring) {
        PlaceAt(0, 0, 0);
        gParams.UseContinuousContouring = contouring ? -1 : 0;
        Program(program);
        dialogs.Clear();
        const size_t from = wire.size();
        Choose("mnuRunAutoRun");
        ExpectEndOfProgram();
        ExpectBoardStaysPut();
        std::vector<std::string> commands;
        for (size_t i = from; i < wire.size(); ++i)
            if (std::string("E$/[>").find(wire[i][0]) == std::string::npos) commands.push_back(wire[i]);
        return commands;
    }
    // Each move with the velocity the board moved it at.
    static std::vector<std::pair<std::string, std::string>> MovesAtTheirRates(const std::vector<std::string>& commands) {
        std::vector<std::pair<std::string, std::string>> moves;
        std::string rate;
        for (const std::string& c : commands) {
            if (c[0] == 'V') rate = c;
            if (c[0] == 'M' && c.size() > 1 && (c[1] == '-' || std::isdigit(static_cast<unsigned char>(c[1])) != 0))
                moves.emplace_back(c, rate);
        }
        return moves;
    }
};

// A velocity that would open a buffer reaches the board with the buffer's
// first move; followed by a plunge instead, it goes out on its own before
// the plunge. No buffer reaches the board without a move in it (whose close
// the run would wait through for nothing), and every move goes at the rate
// it goes at without contouring.
TEST_F(ContourBuffers, NoneReachesTheBoardWithoutAMove) {
    const std::vector<std::string> off = RunToTheEnd(kPlungesBetweenContours, false);
    if (HasFatalFailure()) return;
    const std::vector<std::string> on = RunToTheEnd(kPlungesBetweenContours, true);
    if (HasFatalFailure()) return;
    EXPECT_EQ(MovesAtTheirRates(on), MovesAtTheirRates(off));
    size_t buffers = 0;
    for (size_t i = 0; i < on.size(); ++i) {
        if (on[i] != "(30") continue;
        ++buffers;
        bool move = false;
        size_t j = i + 1;
        for (; j < on.size() && on[j] != ")"; ++j) move = move || on[j][0] == 'M';
        EXPECT_TRUE(move) << "an empty buffer from command " << i;
        EXPECT_LT(j, on.size()) << "a buffer left open";
    }
    EXPECT_EQ(buffers, 2u) << "the two contours each in a buffer";
}

// A block that cannot be worked out, read while the contour before it is
// still being buffered: the run stops there, the board not yet started on
// the buffer (without contouring the tool stands at X2 Y2).
const std::vector<std::string> kFaultLater = {"G90", "G01 X2 Y0 F600", "X2 Y2", "X99999999 Y2", "M02"};
// Then a rapid move along X, a move of its own that opens no buffer (the
// rapid rate reads as ten inches a second).
const std::vector<std::string> kRapid = {"G90", "G00 X5", "M02"};

class AfterAStopInABuffer : public ContourBuffers, public ::testing::WithParamInterface<bool> {};

// The stop empties the board's buffer: none is counted open after it. A key
// during the next run's lone move holds the board while the pause window
// waits, and Continue lets the move go on to the program's end.
TEST_P(AfterAStopInABuffer, APauseHoldsTheBoard) {
    const bool contouring = GetParam();
    gParams.UseContinuousContouring = contouring ? -1 : 0;
    Program(kFaultLater);
    Choose("mnuRunAutoRun");
    ASSERT_FALSE(Texts().empty());
    ASSERT_EQ(Texts().back().rfind("Program stopped.", 0), 0u) << Texts().back();
    ExpectBoardStaysPut();
    const int32_t x = Counter(sim::kX), y = Counter(sim::kY);
    dialogs.Clear();
    Program(kRapid);
    std::optional<bool> held;
    int32_t xPaused = 0;
    screen.keyPause.Script({RecordingKeyPauseView::Act::Continue});
    screen.keyPause.onAct = [&](RecordingKeyPauseView::Act, KeyPauseDialog&) {
        held = board.Machine().Held();
        xPaused = Counter(sim::kX);
    };
    clock.OnPump(SpaceOnceMovedFor(0.1));
    Choose("mnuRunAutoRun");
    clock.OnPump(nullptr);
    screen.keyPause.onAct = nullptr;
    ASSERT_EQ(screen.keyPause.shown.size(), 1u) << "one pause";
    ASSERT_TRUE(held.has_value());
    EXPECT_TRUE(*held) << "the board held while the pause window waits";
    EXPECT_GT(xPaused, x);
    EXPECT_LT(xPaused, 10000) << "paused part of the way along";
    ExpectEndOfProgram();
    EXPECT_EQ(XYZ(), (std::vector<int32_t>{10000, y, 0}));
    ExpectBoardStaysPut();
}

INSTANTIATE_TEST_SUITE_P(Stops, AfterAStopInABuffer, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return std::string(info.param ? "Contouring" : "WithoutContouring");
});

}  // namespace
}  // namespace qv::test
