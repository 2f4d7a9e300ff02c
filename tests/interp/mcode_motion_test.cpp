/*
 * Runs single M codes through ExecuteMCode and checks what reached the simulated board or card,
 * where the counters ended and what the operator was told. A test sets the global state, hands
 * over one block with Run, then reads the command log, the interpreter words and the recorded
 * dialogs. That state and the log carry over from one Run to the next, so the loops reset what an
 * earlier case may have changed. A refused code shows up as one message together with
 * ProgramRunning at 0. Hooks on the clock and the jog window play the operator and the inputs
 * while a code is still waiting.
 */
#include <gtest/gtest.h>

#include "app/interp/cnc_variables.h"
#include "app/interp/run_prompts.h"
#include "sim/card_sim.h"
#include "tests/interp/mcode_fixture.h"
#include "tests/support/installed.h"

namespace qv::test {
namespace {

using sim::kA;
using sim::kX;
using sim::kY;
using sim::kZ;

// The tool stands at X 1, Y 1, Z 0.5 (counters 2000, 2000, 1000).
class MCodeMotion : public MCodeTest {
protected:
    void SetUp() override {
        MCodeTest::SetUp();
        PlaceAt(2000, 2000, 1000);
    }
    // The axis each move went along, in order.
    std::string MoveAxes() const {
        // The fields of a move come in motor order X, Z, Y, A, so "M0,1000,0,0" gives "Z". A move
        // along several axes is listed under one letter only, the first that is not zero in the
        // order X, Y, Z, A, and a move of no distance gives "-".
        std::string axes;
        for (const auto& m : Sent("M")) {
            int x = 0, z = 0, y = 0, a = 0;
            std::sscanf(m.c_str(), "M%d,%d,%d,%d", &x, &z, &y, &a);
            axes += x ? "X" : y ? "Y" : z ? "Z" : a ? "A" : "-";
        }
        return axes;
    }
};

// The tool stands at Z 0.5, so a start at 1.0 lies above it and one at 0.0 below it. Z therefore
// leads or trails the other two, unless the block names axes itself: "M25 X" puts X ahead even of
// a rising Z.
TEST_F(MCodeMotion, ReturnToStartOrdersTheAxesByZAndByTheBlock) {
    struct Case {
        const char* block;
        float zStart;
        const char* order;
    } cases[] = {
        {"M25", 1.0f, "ZYX"},    // Z must rise: first
        {"M25", 0.0f, "YXZ"},    // Z must sink: last
        {"M25 X", 1.0f, "XZY"},  // the block's letters first
        {"M25 Y Z", 0.0f, "YZX"},
    };
    for (const Case& c : cases) {
        // A new board has an empty command log, so MoveAxes sees the moves of this case alone.
        board = sim::Qb710Board{115200};
        PlaceAt(2000, 2000, 1000);
        gParams.ZStartPos = c.zStart;
        // Any value but 0 will do here: the check below must see the return clear the offset.
        gLink.XOffset = 2;
        const int notices = screen.outputButtons.notices;
        Run(25, c.block);
        EXPECT_EQ(MoveAxes(), c.order) << c.block;
        EXPECT_EQ(Counter(kX), 0) << c.block;
        // At 2000 steps per unit a start of 1.0 is counter 2000.
        EXPECT_EQ(Counter(kZ), static_cast<int32_t>(c.zStart * 2000)) << c.block;
        EXPECT_FLOAT_EQ(gLink.XOffset, 0);
        EXPECT_FLOAT_EQ(gInterp.ZParam, c.zStart);
        EXPECT_EQ(gInterp.GCode, 0);
        EXPECT_EQ(screen.outputButtons.notices, notices);  // no refresh
    }
}

// The same return as on the board, with the card installed as the device channel and the QB710
// marked as not in use.
TEST_F(MCodeMotion, OnACardTheReturnAndTheOutputsGoOutAsTheCardTakesThem) {
    sim::CardSim card;
    Installed installedCard(gDevices.deviceChannel, card);
    gParams.ControllerType = "KORVELD";
    gLink.QB710InUse = 0;
    card.SetCounter(kX, 2000);
    card.SetCounter(kY, 2000);
    card.SetCounter(kZ, 1000);
    gParams.ZStartPos = 1.0f;
    Run(25, "M25");
    EXPECT_EQ(card.Counter(kX), 0);
    EXPECT_EQ(card.Counter(kY), 0);
    EXPECT_EQ(card.Counter(kZ), 2000);
    // Moves are sent as distances, not targets: Z goes from 1000 to 2000 as +1000, then Y and X
    // each go from 2000 to 0 as -2000. Other commands in the log are left out of the comparison.
    std::vector<std::string> moves;
    for (const auto& c : card.Commands())
        if (c[0] == 'm') moves.push_back(c);
    // Z rises first; motor order X, Z, Y, A.
    EXPECT_EQ(moves, (std::vector<std::string>{"m0,1000,0,0", "m0,0,-2000,0", "m-2000,0,0,0"}));

    // A card takes the output level as it is: on is 1.
    Run(10, "M10");
    EXPECT_EQ(card.Commands().back(), "c3,1");
    Run(11, "M11");
    EXPECT_EQ(card.Commands().back(), "c3,0");
    // The board is still there in the fixture, so an empty log proves that nothing was sent past
    // the card.
    EXPECT_TRUE(board.Commands().empty());
}

// Unlike an M25 in a stopped program, the prompt moves the axes although ProgramRunning is 0. It
// must also ignore the letters of the block left in CurrentBlock, or X would travel with the tool
// still low.
TEST_F(MCodeMotion, TheReturnOfferedBeforeARunRaisesZFirstWhateverBlockRanLast) {
    gInterp.ProgramRunning = 0;
    gParams.ZStartPos = 1;
    gInterp.CurrentBlock = "G01 X1 Z0.5";  // would put X before Z
    dialogs.Answer(vbYes);
    PromptReturnToStart();
    EXPECT_EQ(dialogs.Messages()[0].text, "Tool not at start. Auto return to start?");
    EXPECT_EQ(MoveAxes(), "ZYX");
    EXPECT_EQ(Counter(kX), 0);
    EXPECT_EQ(Sent("J"), (std::vector<std::string>{"J0"}));
}

// The torch goes out even when the return itself is not carried out: output 2 is switched off
// (level 1 on this board) while no move is sent. XStartPos and XParam differ so that a return
// which wrote its target anyway would be noticed.
TEST_F(MCodeMotion, ReturnToStartOnATorchPutsTheTorchOutFirst) {
    gParams.MachineType = "torch";
    gMachine.CoolantState = 1;
    gInterp.ProgramRunning = 0;  // stopped: nothing moves
    gParams.XStartPos = 3;
    gInterp.XParam = 7;
    Run(25, "M25");
    EXPECT_EQ(Sent("C"), (std::vector<std::string>{"C2,1"}));
    EXPECT_EQ(gMachine.CoolantState, 0);
    EXPECT_TRUE(Sent("M").empty());
    EXPECT_FLOAT_EQ(gInterp.XParam, 7);  // a stopped return leaves the words
}

// The letter has to follow the code directly. A comment in between hides the X behind it, and A is
// not an axis that can be sought; each case stops the program with the same message.
TEST_F(MCodeMotion, LimitSeekNeedsItsAxisLetter) {
    gParams.XLimitDir = -1;
    for (const char* block : {"M29", "M29 (XPOS) X", "M29 A"}) {
        gInterp.ProgramRunning = -1;
        dialogs.Clear();
        Run(29, block);
        ASSERT_EQ(dialogs.Messages().size(), 1u) << block;
        EXPECT_EQ(dialogs.Messages()[0].text,
                  std::string("M29 needs the axis X, Y or Z right after it, as in M29 X (XHOME).\r\r") + block);
        EXPECT_EQ(gInterp.ProgramRunning, 0) << block;
    }
    // Sent matches the first letter against the set, so this rules out commands beginning with M
    // as well as those beginning with V.
    EXPECT_TRUE(Sent("MV").empty());

    // The travel ends 1000 steps below zero, which at 2000 steps per unit is -0.5, the value XHOME
    // must hold after the seek.
    board.Machine().SetTravel(kX, -1000, 1000000);
    gInterp.ProgramRunning = -1;
    Run(29, "M29 X (XHOME)");
    int16_t missing = 0;
    EXPECT_FLOAT_EQ(GetSystemVariable("XHOME", 1, missing), -0.5f);
    EXPECT_EQ(gInterp.ProgramRunning, -1);
}

TEST_F(MCodeMotion, OperatorJogKeepsTheProgramPosition) {
    gLink.XOffset = 0.25f;
    // Runs while the window is open and plays the operator: X is moved to 4000 and 12 seconds
    // pass.
    screen.jogWindow.onShow = [&](JogWindowKind) {
        EXPECT_FLOAT_EQ(gLink.mxpos, 0);  // the jog window's read-out starts from zero
        board.Machine().SetCounter(kX, 4000);
        clock.Advance(12);
    };
    Run(66, "M66");
    EXPECT_EQ(screen.jogWindow.shown, (std::vector<JogWindowKind>{JogWindowKind::QB710Jog}));
    // The counters from before the jog are loaded back, in the order X, Z, Y, A. That is why the
    // counter reads 2000 again while the position stays at 4000.
    EXPECT_EQ(Sent("L"), (std::vector<std::string>{"L2000,1000,2000,0"}));
    EXPECT_EQ(Counter(kX), 2000);
    EXPECT_EQ(board.Machine().Position(kX), 4000);  // the tool stays where it was jogged
    EXPECT_FLOAT_EQ(gLink.mxpos, 1);
    // Machine position 1 plus the offset of 0.25.
    EXPECT_FLOAT_EQ(gInterp.XParam, 1.25f);
    EXPECT_GE(gInterp.WaitForUserTime, 12);
    EXPECT_EQ(gLink.ControllerStatus, 4);

    // Without a controller nothing happens.
    gLink.ControllerStatus = 0;
    Run(66, "M66");
    EXPECT_EQ(screen.jogWindow.shown.size(), 1u);
}

// The text between the quotes is sent unchanged. The move takes X from 2000 to 4000 and Y from
// 2000 to 1000, so Y stands at 0.5 and, with the offset of 1, at 1.5 in the program.
TEST_F(MCodeMotion, RawCommandGoesOutAsWrittenAndAMoveIsWatched) {
    gLink.YOffset = 1;
    Run(94, "M94 \"M2000,0,-1000,0\"");
    EXPECT_EQ(Sent("M"), (std::vector<std::string>{"M2000,0,-1000,0"}));
    EXPECT_EQ(Counter(kX), 4000);
    EXPECT_FLOAT_EQ(gLink.mxpos, 2);
    EXPECT_FLOAT_EQ(gInterp.XParam, 2);
    EXPECT_FLOAT_EQ(gInterp.YParam, 1.5f);  // where it stands in program coordinates

    // The quotes may be left out.
    Run(94, "M94 C3,0");
    EXPECT_EQ(board.Commands().back(), "C3,0");
    Run(94, "M94");  // nothing to send
    // The move and the output command; the empty M94 added nothing and raised no message.
    EXPECT_EQ(Sent("CM").size(), 2u);
    EXPECT_TRUE(dialogs.Messages().empty());
}

// A known letter is not enough: "M1,X" is refused for its parameters. The line rate command has a
// message of its own.
TEST_F(MCodeMotion, RawCommandTheBoardDoesNotKnowIsNotSent) {
    struct Case {
        const char* block;
        const char* message;
    } cases[] = {
        {"M94 \"K5\"", "M94: the controller does not know the command \"K5\"; it is not sent."},
        {"M94 \"M1,X\"", "M94: the controller does not know the command \"M1,X\"; it is not sent."},
        {"M94 \"~0\"", "M94 does not send \"~0\": it would change the controller's line rate and the link would be lost."},
    };
    for (const Case& c : cases) {
        gInterp.ProgramRunning = -1;
        dialogs.Clear();
        // The log is not emptied between cases, so the count before and after is compared.
        const size_t before = Sent("K~M").size();
        Run(94, c.block);
        ASSERT_EQ(dialogs.Messages().size(), 1u) << c.block;
        EXPECT_EQ(dialogs.Messages()[0].text, std::string(c.message) + "\r\r" + c.block);
        EXPECT_EQ(Sent("K~M").size(), before) << c.block;
        EXPECT_EQ(gInterp.ProgramRunning, 0);
    }
    // Cards, and graphic mode, ignore M94.
    gParams.ControllerType = "KORVELD";
    // With a card selected the same text that stopped the program above is passed over, and the
    // program keeps running.
    gInterp.ProgramRunning = -1;
    Run(94, "M94 \"K5\"");
    EXPECT_EQ(gInterp.ProgramRunning, -1);
}

TEST_F(MCodeMotion, InputWaitPollsUntilTheInputIsActive) {
    // Input 3 (status bit 10) comes on after the fifth poll.
    clock.OnPump([&] {
        if (Sent("S").size() == 5) board.Machine().SetInput(3, true);
    });
    // A leftover value: the number of the input must come from the block, and the parameter ends
    // at 0.
    gInterp.IParam = 99;
    Run(97, "M97 I3");
    // Five polls find the input off, the hook then switches it on and the sixth poll sees it.
    EXPECT_EQ(Sent("S").size(), 6u);
    EXPECT_FLOAT_EQ(gInterp.IParam, 0);
    EXPECT_EQ(gInterp.ProgramRunning, -1);

    // The operator's Stop ends the wait.
    board.Machine().SetInput(3, false);
    // The log already holds six polls, so Stop comes after four more. A count of exactly 10 shows
    // that no poll follows it.
    clock.OnPump([&] {
        if (Sent("S").size() == 10) gInterp.ProgramRunning = 0;
    });
    Run(97, "M97 I3");
    EXPECT_EQ(Sent("S").size(), 10u);
}

TEST_F(MCodeMotion, InputWaitOnTheMarivoPlusTakesAClearBitAsActive) {
    sim::CardSim card;
    Installed installedCard(gDevices.deviceChannel, card);
    gParams.ControllerType = "Marivo Plus";
    gLink.QB710InUse = 0;
    // The input changes after the third status request, so the fourth one ends the wait.
    clock.OnPump([&] {
        if (card.Commands().size() == 3) card.SetInput(8, true);
    });
    Run(97, "M97 I8");
    EXPECT_EQ(card.Commands(), std::vector<std::string>(4, "s"));
}

TEST_F(MCodeMotion, InputWaitRefusesMissingAndBadInputNumbers) {
    struct Case {
        const char* type;
        const char* block;
        const char* message;
    } cases[] = {
        {"QB710", "M97", "I parameter missing!"},
        {"KORVELD", "M97 I3", "Marivo Plus or QB710 required to use M97."},
        {"QB710", "M97 I0", "M97 waits for one of the inputs I1 to I8.\r\rM97 I0"},
        {"QB710", "M97 I9", "M97 waits for one of the inputs I1 to I8.\r\rM97 I9"},
        {"QB710", "M97 IX", "M97 waits for one of the inputs I1 to I8.\r\rM97 IX"},
        {"QB710", "M97 I-2", "M97 waits for one of the inputs I1 to I8.\r\rM97 I-2"},
    };
    for (const Case& c : cases) {
        gParams.ControllerType = c.type;
        gInterp.ProgramRunning = -1;
        dialogs.Clear();
        const int notices = screen.outputButtons.notices;
        Run(97, c.block);
        ASSERT_EQ(dialogs.Messages().size(), 1u) << c.block;
        EXPECT_EQ(dialogs.Messages()[0].text, c.message);
        EXPECT_EQ(dialogs.Messages()[0].style, vbOKOnly + vbExclamation);
        EXPECT_EQ(gInterp.ProgramRunning, 0) << c.block;
        EXPECT_TRUE(Sent("S").empty()) << c.block;
        EXPECT_EQ(screen.outputButtons.notices, notices + 1) << c.block;  // the stop's re-initialisation only
    }
}

}  // namespace
}  // namespace qv::test
