#include "app/link/contour_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/display/status_bar.h"
#include "app/link/command_channel.h"
#include "app/link/linear_move.h"
#include "app/manual/state.h"
#include "tests/link/move_fixture.h"

namespace qv::test {
namespace {

using sim::kX;
using sim::kZ;

class ContourBuffer : public MoveFixture {
protected:
    void SetUp() override {
        MoveFixture::SetUp();
        gLink.ContinuousContour = -1;
        gLink.ContourCapacity = 4046;
        gInterp.ProgLineCount = 100;
        gInterp.CurLine = 1;
    }
    // One straight block of the run: G01 at `feed` units a second, or G00.
    void Block(int16_t gcode, float x, float y, float z, float feed = 1) {
        gInterp.GCode = gcode;
        gInterp.FeedRate = feed;
        Target(x, y, z);
        int16_t status = 0;
        ExecuteLinearMove(status);
        ++gInterp.CurLine;
    }
    // The commands from the first "(30" to the first ")" after it.
    std::vector<std::string> FirstBuffer() const {
        const auto all = board.Commands();
        auto open = std::find(all.begin(), all.end(), "(30");
        auto close = std::find(open, all.end(), ")");
        if (close != all.end()) ++close;
        return {open, close};
    }
    const ContinuousContourRec& Record() const { return gLink.mContinuousContour; }
};

TEST_F(ContourBuffer, G64SequenceIsCollectedAndEndedByTheRapid) {
    Block(1, 1, 0, 0);
    EXPECT_EQ(StatusText(2), "STATUS: Buffering contouring moves..");
    Block(1, 2, 0, 0);
    EXPECT_EQ(StatusText(2), "STATUS: Buffering contouring moves...");
    Block(1, 3, 0, 0);
    EXPECT_EQ(Record().CommandsPending, "(30\r\nv2000\r\nm2000,0,0,0\r\nm2000,0,0,0\r\nm2000,0,0,0\r\n");
    EXPECT_EQ(Record().NumberOfCommandsPending, 4);
    EXPECT_EQ(Record().NumberOfWordsSeenByController, 34);
    EXPECT_EQ(Record().XStepsPending, 6000);
    EXPECT_TRUE(board.Machine().ContourOpen());
    EXPECT_EQ(Counter(kX), 0);  // nothing runs before ")"
    Block(0, 0, 0, 0);
    EXPECT_EQ(FirstBuffer(),
              (std::vector<std::string>{"(30", "V2000", "M2000,0,0,0", "M2000,0,0,0", "M2000,0,0,0", ")"}));
    // The rapid goes out on its own once the contour has run to its end.
    const auto cmds = MotionCommands();
    const auto rapid = std::find(cmds.begin(), cmds.end(), "V20000");
    ASSERT_NE(rapid, cmds.end());
    EXPECT_EQ(*(rapid + 1), "M-6000,0,0,0");
    EXPECT_EQ(Counter(kX), 0);
    EXPECT_FLOAT_EQ(gLink.mxpos, 0);
    EXPECT_EQ(Record().OpenParenIssued, 0);
    EXPECT_EQ(gLink.ContourActive, 0);
    EXPECT_EQ(StatusText(2), "STATUS: Executing contoured moves.");
    EXPECT_EQ(board.BadFrames(), 0);
    EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(ContourBuffer, APlungeLeavesTheBufferAndTheNextFeedOpensANewOne) {
    Block(1, 1, 0, 0);
    Block(1, 1, 0, -0.5f);  // Z alone: the buffer closes, the plunge goes alone
    EXPECT_EQ(Record().OpenParenIssued, 0);
    EXPECT_EQ(Counter(kZ), -1000);
    EXPECT_EQ(Counter(kX), 2000);
    Block(1, 2, 0, -0.5f, 2);
    EXPECT_NE(Record().OpenParenIssued, 0);
    EXPECT_EQ(Record().CommandsPending, "(30\r\nv4000\r\nm2000,0,0,0\r\n");
    EXPECT_EQ(Record().XStepsPending, 4000);
    EXPECT_EQ(Record().ZStepsPending, -1000);
}

// A velocity opens a buffer for the move it sets the rate of: the board
// hears of the buffer with that move. A move that leaves the contour (a
// plunge, an arc's Z-only chord), any other command, or a run that ends
// before the move, finds the velocity alone, sent and answered on its own;
// no buffer goes to the board without a move in it. A stop drops a held
// velocity, and leaves no buffer open or counted open. A buffer is counted
// open (ContourActive) only while the board holds one.
TEST_F(ContourBuffer, NoBufferGoesToTheBoardWithoutAMove) {
    const std::string kEndRun = "end of run";
    struct Case {
        const char* what;
        std::vector<std::string> sent;   // each sent and its answer read as the senders do
        std::vector<std::string> board;  // what the board executed
        bool open;                       // a buffer open at the end
    } cases[] = {
        {"a plunge", {"v800", "m0,-1000,0,0"}, {"V800", "M0,-1000,0,0"}, false},
        {"a feed move", {"v800", "m2000,0,0,0"}, {"(30", "V800", "M2000,0,0,0"}, true},
        {"a changed feed before the move", {"v800", "v400", "m2000,0,0,0"}, {"(30", "V800", "V400", "M2000,0,0,0"},
         true},
        {"an arc's Z-only chord between two buffers",
         {"v800", "m100,0,0,0", "v800", "m0,35,0,0", "v800", "m100,0,0,0"},
         {"(30", "V800", "M100,0,0,0", ")", "M0,35,0,0", "(30", "V800", "M100,0,0,0"},
         true},
        {"an output", {"v800", "c3,0"}, {"V800", "C3,0"}, false},
        {"a stop", {"v800", "Q"}, {"Q"}, false},
        {"the run ended before the move", {"v800", kEndRun, "m2000,0,0,0"}, {"V800", "M2000,0,0,0"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SendAndGet("Q");
        board.Machine().SetCounter(kX, 0);
        board.Machine().SetCounter(kZ, 0);
        gLink.mxpos = gLink.mzpos = 0;
        gInterp.ProgramRunning = -1;
        gInterp.GCode = 1;
        const size_t before = board.CommandCount();
        for (const std::string& command : c.sent) {
            if (command == kEndRun) {
                gInterp.ProgramRunning = 0;
                continue;
            }
            SendAndGet(command);
        }
        const auto all = board.Commands();
        std::vector<std::string> executed;
        // Without the watch's questions.
        for (size_t i = before; i < all.size(); ++i)
            if (std::string("E$/[>S").find(all[i][0]) == std::string::npos) executed.push_back(all[i]);
        EXPECT_EQ(executed, c.board);
        EXPECT_EQ(Record().OpenParenIssued != 0, c.open);
        EXPECT_EQ(gLink.ContourActive != 0, c.open);
        EXPECT_EQ(board.Machine().ContourOpen(), c.open);
        EXPECT_EQ(board.BadFrames(), 0);
        EXPECT_TRUE(dialogs.Messages().empty());
    }
}

TEST_F(ContourBuffer, TheSameFeedIsNotSentAgainButAChangedOneAlwaysIs) {
    // Rates beyond 16 bits: a changed speed must never look unchanged.
    gParams.maxrampedspeed = 60000;
    gParams.MaxStepRate = 80000;
    Block(1, 1, 0, 0, 10);    // v20000
    Block(1, 2, 0, 0, 20);    // v40000
    Block(1, 3, 0, 0, 10);    // v20000 again: sent
    Block(1, 4, 0, 0, 10);    // unchanged: left out
    std::vector<std::string> velocities;
    for (const auto& c : board.Commands())
        if (c[0] == 'V') velocities.push_back(c);
    EXPECT_EQ(velocities, (std::vector<std::string>{"V20000", "V40000", "V20000"}));
}

TEST_F(ContourBuffer, AFeedMoveThatOpensABufferCountsFromTheMachinePositionInSteps) {
    board.Machine().SetCounter(kX, 1000);
    gLink.mxpos = 0.5f;
    gLink.XOffset = 3;  // program X 3.5
    gInterp.GCode = 1;
    gInterp.ProgramRunning = -1;
    DriverSend("m2000,0,0,0");
    EXPECT_NE(Record().OpenParenIssued, 0);
    EXPECT_EQ(Record().XStepsPending, 3000);
    EXPECT_EQ(Record().CommandsPending, "(30\r\nm2000,0,0,0\r\n");
}

TEST_F(ContourBuffer, CloseRules) {
    struct Case {
        const char* what;
        int16_t commands;   // pending before the move
        int16_t words;
        int32_t curLine;
        const char* move;
        bool closes;
        bool reopens;
    } cases[] = {
        {"990 commands: still appended", 990, 100, 1, "m10,0,0,0", false, false},
        {"991 commands: a new buffer", 991, 100, 1, "m10,0,0,0", true, true},
        {"over capacity", 10, 4047, 1, "m10,0,0,0", true, true},
        {"past the last line", 10, 100, 101, "m10,0,0,0", true, true},
        {"pure Z", 10, 100, 1, "m0,10,0,0", true, false},
        {"pure A", 10, 100, 1, "m0,0,0,10", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gInterp.GCode = 1;
        gInterp.CurLine = 1;
        DriverSend("v100");
        DriverSend("m1,0,0,0");
        gLink.mContinuousContour.NumberOfCommandsPending = c.commands;
        gLink.mContinuousContour.NumberOfWordsSeenByController = c.words;
        gInterp.CurLine = c.curLine;
        const auto before = board.CommandCount();
        DriverSend(c.move);
        const auto all = board.Commands();
        const std::vector<std::string> sent(all.end() - static_cast<long>(board.CommandCount() - before), all.end());
        EXPECT_EQ(std::count(sent.begin(), sent.end(), ")") == 1, c.closes);
        EXPECT_EQ(std::count(sent.begin(), sent.end(), "(30") == 1, c.reopens);
        EXPECT_EQ(Record().OpenParenIssued != 0, !c.closes || c.reopens);
        DriverSend("Q");
        EXPECT_EQ(Record().OpenParenIssued, 0);
        EXPECT_EQ(Record().CommandsPending, "");
        board.Machine().SetCounter(kX, 0);
        board.Machine().SetCounter(kZ, 0);
        board.Machine().SetCounter(sim::kA, 0);
    }
}

TEST_F(ContourBuffer, NoBufferOutsideAProgramRunOrDuringSpecialMotion) {
    struct Case {
        const char* what;
        void (*set)();
    } cases[] = {
        {"G64 off", [] { gLink.ContinuousContour = 0; }},
        {"diagnostics", [] { gManual.DiagRunning = 1; }},
        {"homing", [] { gMotion.SpecialMoveMode = 1; }},
        {"limit seek", [] { gMotion.SpecialMoveMode = 2; }},
        {"move to a point (the retract)", [] { gMotion.SpecialMoveMode = 3; }},
        {"no run", [] { gInterp.ProgramRunning = 0; }},
        {"no controller", [] { gLink.NoControllerMode = 1; }},
        {"special motion", [] { gMotion.SpecialOp = 3; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gLink.ContinuousContour = -1;
        gManual.DiagRunning = 0;
        gMotion.SpecialMoveMode = 0;
        gMotion.SpecialOp = 0;
        gInterp.ProgramRunning = -1;
        gLink.NoControllerMode = 0;
        c.set();
        gInterp.GCode = 1;
        DriverSend("v100");
        DriverSend("m10,0,0,0");
        EXPECT_EQ(Record().OpenParenIssued, 0);
        EXPECT_FALSE(board.Machine().ContourOpen());
        for (const auto& cmd : board.Commands()) EXPECT_NE(cmd, "(30");
    }
}

TEST_F(ContourBuffer, TorchOnOpensABufferAndAnyOtherCommandClosesIt) {
    gParams.MachineType = "torch";
    gInterp.MCode = 8;
    gInterp.GCode = 1;
    DriverSend("c2,0");
    EXPECT_NE(Record().OpenParenIssued, 0);
    EXPECT_EQ(Record().CommandsPending, "(30\r\nc2,0\r\n");
    gInterp.MCode = 0;
    SendAndGet("E");  // a counter read before an M code ends the contour
    EXPECT_EQ(Record().OpenParenIssued, 0);
    EXPECT_EQ(board.Commands().back().substr(0, 1), "E");
    EXPECT_EQ(board.Machine().Output(2), 0);
}

TEST_F(ContourBuffer, ALimitWhileTheContourRunsStopsTheRunAndTheMoveThatClosedItStaysUnsent) {
    board.Machine().SetTravel(kX, -100000, 5000);
    Block(1, 1, 0, 0);
    Block(1, 2, 0, 0);
    Block(1, 3, 0, 0);
    Block(1, 3, 0, -0.5f);  // the plunge closes the buffer; the contour runs into X+
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].text, "Unexpected limit switch closure on: X+ (M1+)");
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    EXPECT_EQ(Counter(kX), 5000);
    EXPECT_EQ(Counter(kZ), 0);
    for (const auto& c : board.Commands()) EXPECT_NE(c, "M0,-1000,0,0");
}

}  // namespace
}  // namespace qv::test
