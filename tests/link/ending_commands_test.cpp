// Once the program is ending (a termination or hang-up signal), the
// controller hears only what asks it, stops it, ends its jogging or switches
// an output off, whichever loop sends: nothing that moves the machine, lets a
// held or buffered move go on, or sets its rates, modes or counters. A signal
// that has come but still waits for the program is taken before such a
// command, so that its stop goes out first.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "app/link/command_channel.h"
#include "app/link/command_set.h"
#include "app/mainwin/state.h"
#include "platform/devices.h"
#include "platform/end_signals.h"
#include "sim/card_sim.h"
#include "tests/link/link_fixture.h"
#include "tests/support/installed.h"
#include "tests/support/program_state.h"

namespace qv::test {
namespace {

class EndingCommands : public LinkFixture {
protected:
    void SetUp() override {
        LinkFixture::SetUp();
        board.SetCommandSink([this](const std::string& c) { boardGot.push_back(c); });
    }
    void OnCard() {
        gParams.ControllerType = "MARIVO PLUS";
        gLink.QB710InUse = 0;
    }
    void OnBoard() {
        gParams.ControllerType = "QB710";
        gLink.QB710InUse = 1;
    }

    std::vector<std::string> boardGot;
    sim::CardSim card;
    Installed<DeviceChannel> installedCard{gDevices.deviceChannel, card};
};

TEST_F(EndingCommands, OnlyWhatAsksStopsOrSwitchesOffReachesEitherController) {
    struct Case {
        const char* command;
        bool board;  // reaches the QB710
        bool card;   // reaches a card
        const char* why;
    };
    const Case cases[] = {
        {"Q", true, true, "the stop"},
        {"q", true, true, "the stop in either case"},
        {"{", true, true, "the hold stops the motion"},
        {"Q1", false, false, "no stop the board knows"},
        {"E", true, true, "a counter read"},
        {"e", true, true, "a counter read"},
        {"e1", true, true, "the speed test's counter read"},
        {"S", true, true, "the status word"},
        {"s", true, true, "the inputs"},
        {"/", true, true, "the limit switches"},
        {"[", true, true, "the shield"},
        {"$", true, true, "the pendant"},
        {">52", true, true, "a register"},
        {"?", true, true, "the version"},
        {"J0", true, true, "jogging off"},
        {"j0", true, true, "jogging off, as the board takes it"},
        {"c1,1", true, false, "output 1 off on the QB710 (inverted), on for a card"},
        {"c1,0", false, true, "output 1 on on the QB710, off for a card"},
        {"C8,1", true, false, "the board takes the letter upper-cased; a card knows no C"},
        {"c1,1,1", false, false, "no output command"},
        {"c,1", false, false, "no output number"},
        {"m100,0,0,0", false, false, "a move"},
        {"M100,0,0,0", false, false, "a move as the board takes it (M94)"},
        {"a-2000,0,-2000,2000,1", false, false, "an arc"},
        {"j1", false, false, "jogging on"},
        {"v100", false, false, "a rate"},
        {"V100", false, false, "a rate in upper case"},
        {"f4000,20000,90000", false, false, "the rate limits"},
        {"n", false, false, "the card's unramped rate"},
        {"p1,3,2", false, false, "an arc's plane"},
        {"L1,2,3,4", false, false, "the counters loaded"},
        {"l1,2,3,4", false, false, "the counters loaded"},
        {"d1,1,1,1", false, false, "the directions"},
        {"b0,0,0,0", false, false, "the backlash"},
        {"G640,320,64,32,3200", false, false, "the jog resolutions"},
        {"I1", false, false, "a mode"},
        {";1", false, false, "the feed-hold mode"},
        {"X1", false, false, "the diagnostics' setting"},
        {"(30", false, false, "a contour buffer opened"},
        {")", false, false, "a buffer closed: its moves go"},
        {"}", false, false, "the hold released: a held move goes on"},
        {"k640", false, true, "the card's presence query, a card's own: the board knows no k"},
        {"u15", false, false, "the card's move mode"},
        {"z3", false, false, "the card's kind"},
        {"H7", false, false, "a raw command nobody knows"},
    };
    // The end has begun (EndOnSignal), and it was taken before: a command
    // goes out or is refused on its own.
    gMainWin.SignalEndRequested = gMainWin.QuitRequested = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + ": " + c.why);
        OnBoard();
        boardGot.clear();
        SendAndGet(c.command);
        EXPECT_EQ(!boardGot.empty(), c.board) << "the QB710";
        if (!c.board) { EXPECT_EQ(gLink.CommandResponse, "") << "nothing awaited"; }

        OnCard();
        const size_t before = card.Commands().size();
        for (int32_t& field : gLink.ISParam) field = 129;  // a pause code, were it taken for a move's result
        SendAndGet(c.command);
        EXPECT_EQ(card.Commands().size() > before, c.card) << "a card";
        if (!c.card) {
            EXPECT_EQ(gLink.CommandResponse, "") << "no reply line is taken for it";
            EXPECT_EQ(gLink.ISParam[2], 0) << "no earlier field passes for its result";
        }
    }
}

// The hold's release goes out at the end only once the board's stop has
// dropped the move it held: a board left holding would hold the next
// session's first move, and one released before its stop would go on.
TEST_F(EndingCommands, TheHoldIsReleasedAtTheEndOnlyAfterTheStop) {
    SendAndGet("V2000");
    SendAndGet(MoveCommand(20000, 0, 0, 0));
    SendAndGet("{");
    ASSERT_TRUE(board.Machine().Held());
    gMainWin.SignalEndRequested = gMainWin.QuitRequested = true;
    boardGot.clear();
    SendAndGet("}");
    EXPECT_EQ(boardGot, std::vector<std::string>{}) << "released with the move still held";
    SendAndGet("E");  // an ask leaves the board as it was
    SendAndGet("}");
    SendAndGet("Q");
    SendAndGet("E");
    SendAndGet("}");
    EXPECT_EQ(boardGot, (std::vector<std::string>{"E", "Q", "E", "}"}));
    EXPECT_FALSE(board.Machine().Held());
    EXPECT_FALSE(board.Machine().Moving());
}

// A signal that has come while a move of a run was being worked out: the
// move is not sent, the signal's end is taken there and then, its stop and
// every output off go out, and the move's read returns at once, asking
// nothing.
TEST_F(EndingCommands, AWaitingSignalIsTakenBeforeTheMoveGoesOut) {
    gInterp.ProgramRunning = -1;
    const int fd = WatchEndSignals();
    ASSERT_GE(fd, 0);
    ASSERT_EQ(std::raise(SIGTERM), 0);
    ASSERT_TRUE(EndSignalWaiting());
    SendAndGet("E");
    EXPECT_FALSE(gMainWin.SignalEndRequested) << "a read goes out without waiting for the end";
    boardGot.clear();
    SendAndGet(MoveCommand(2000, 0, 0, 0));
    TakeEndSignal(fd);
    EndSignalsAtTheirDefaults();

    EXPECT_TRUE(gMainWin.SignalEndRequested);
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    EXPECT_EQ(boardGot, (std::vector<std::string>{"Q", "Q", "C1,1", "C2,1", "C3,1", "C4,1", "C5,1", "C6,1", "C7,1",
                                                  "C8,1"}));
    EXPECT_EQ(gLink.CommandResponse, "");
    EXPECT_TRUE(dialogs.Messages().empty());
    EXPECT_FALSE(board.Machine().Moving());
}

}  // namespace
}  // namespace qv::test
