// The QB710 jog window as a window: loading, closing, its keyboard.
#include "app/manual/qb710_jog_window.h"

#include <gtest/gtest.h>

#include "app/display/state.h"
#include "app/machine/set_tool_length.h"
#include "app/machine/state.h"
#include "app/manual/held_input.h"
#include "app/manual/jog_keys.h"
#include "app/manual/jog_motion.h"
#include "tests/manual/jog_fixture.h"

namespace qv::test {
namespace {

// Example jog keys (scan codes): X+ on keypad 6, X- keypad 4, Y+ keypad 8,
// Y- keypad 2, Z+ keypad 9, Z- keypad 3, A+ "Q", A- "W"; key codes 102, 100,
// 104, 98, 105, 99, 81, 87.
class Qb710JogWindowTest : public JogFixture {
protected:
    // The base fixture comes first, then the window and its remembered settings are replaced by
    // fresh ones. A choice left in gManual by an earlier test would otherwise show up as a default
    // here.
    void SetUp() override {
        JogFixture::SetUp();
        gManual.jog = JogMemory{};
        gManual.qb710Jog = Qb710JogWindow{};
        MachineParameterSet& p = gParams;
        p.XPlusKey = 77, p.XMinusKey = 75, p.YPlusKey = 72, p.YMinusKey = 80;
        p.ZPlusKey = 73, p.ZMinusKey = 81, p.APlusKey = 16, p.AMinusKey = 17;
        p.XMovingElement = p.YMovingElement = p.ZMovingElement = 1;
    }
    // The mark is taken after loading, so SinceOpen leaves out what the opening itself sends, and
    // opening again moves the mark. A failed ASSERT_TRUE leaves only this helper: the mark then
    // keeps its old value and the calling test runs on.
    void Open() {
        ASSERT_TRUE(LoadQb710Jog());
        first_ = Sent().size();
    }
    std::vector<std::string> SinceOpen() const { return MovesSince(first_); }
    size_t first_ = 0;
};

TEST_F(Qb710JogWindowTest, TheFirstOpeningShowsFreeFormRapidAndTheDefaultDistances) {
    Open();
    const Qb710JogWindow& w = gManual.qb710Jog;
    EXPECT_TRUE(w.optFreeForm);
    EXPECT_TRUE(w.optMaxSpeed);
    EXPECT_FALSE(w.optM2P_Feed);
    EXPECT_EQ(w.txtM2P_feedrate, "5");
    for (int i = 1; i <= 6; ++i) EXPECT_FALSE(w.optMM[i]);
    EXPECT_EQ(w.txtMeasuredMove[1], "0.1");
    EXPECT_EQ(w.txtMeasuredMove[6], "0.001");
    EXPECT_EQ(w.txtAAxisMeasuredMove, "0");
    // Counted from 0, not from Open's mark, because these two commands are sent by the opening
    // itself. V20000 is the rapid rate, which goes out because the window starts in Rapid.
    EXPECT_EQ(MovesSince(0), (std::vector<std::string>{"J0", "V20000"}));
}

TEST_F(Qb710JogWindowTest, ClosingRemembersTheSettingsForTheNextOpening) {
    Open();
    SelectJogDistance(3);
    SelectJogSpeed(true);
    gManual.qb710Jog.txtM2P_feedrate = "12.5";
    gManual.qb710Jog.txtMeasuredMove[2] = "0.25";
    gManual.qb710Jog.txtMeasuredMove[4] = "";  // no number: the stored distance stays
    // Cleared right before the exit, so that a set flag can only come from the closing.
    gParams.SetupChanged = 0;
    Qb710JogExit_Click();
    EXPECT_FALSE(gManual.qb710Jog.Loaded);
    EXPECT_TRUE(gParams.SetupChanged) << "a changed distance";
    // Box 2 held a new number and is stored. Box 4 was empty, and its stored 0 must not be taken
    // as a change or overwritten by anything else.
    EXPECT_FLOAT_EQ(gParams.JogMeasuredMoves[2], 0.25f);
    EXPECT_FLOAT_EQ(gParams.JogMeasuredMoves[4], 0);
    EXPECT_EQ(gDisplay.sbStatusBarPanels[2], "STATUS: Idle");
    // The full list also shows that choosing distance 3 and Feed added no command of their own;
    // the three here belong to the closing.
    EXPECT_EQ(SinceOpen(), (std::vector<std::string>{"Q", "J0", "M0,0,0,0"}));

    Open();
    const Qb710JogWindow& w = gManual.qb710Jog;
    EXPECT_TRUE(w.optMM[3]);
    EXPECT_FALSE(w.optFreeForm);
    EXPECT_TRUE(w.optM2P_Feed);
    EXPECT_EQ(w.txtM2P_feedrate, "12.5");
    EXPECT_EQ(w.txtMeasuredMove[1], "0.1");
    EXPECT_EQ(w.txtMeasuredMove[2], "0.25");

    // Unchanged distances leave the setup unchanged.
    gParams.SetupChanged = 0;
    // This new distance may set the flag at the first close, so the flag is cleared once more and
    // only the second opening and closing is judged. Nothing is typed in that round, so each
    // distance has to come through the trip from setup to text and back without counting as
    // changed.
    gManual.qb710Jog.txtMeasuredMove[4] = "0.005";
    ASSERT_TRUE(CloseQb710Jog());
    gParams.SetupChanged = 0;
    Open();
    ASSERT_TRUE(CloseQb710Jog());
    EXPECT_FALSE(gParams.SetupChanged);
}

// A refused opening has to look like a closed window to the caller: false is returned, Loaded is
// off and the status panel is back at Idle.
TEST_F(Qb710JogWindowTest, TheWindowDoesNotStayOpenWithoutTheLink) {
    gLink.QB710InUse = 0;
    EXPECT_FALSE(LoadQb710Jog());
    EXPECT_FALSE(gManual.qb710Jog.Loaded);
    EXPECT_EQ(gDisplay.sbStatusBarPanels[2], "STATUS: Idle");
}

// Qb710JogKeyDown does not return until the jog is over, so the pump hook plays the operator from
// inside the call. It repeats the key for 40 pumps and then ends the jog in the way of the case.
// One M followed by one Q proves that the repeats started nothing and that each way of ending
// stops the board.
TEST_F(Qb710JogWindowTest, AHeldFreeFormJogKeySendsOneMoveAndStopsOnRelease) {
    struct Case {
        std::function<void()> release;
        const char* why;
    };
    const Case cases[] = {
        {[] { SetKeyState(102, 0); }, "the key let go"},
        {[] { ReleaseHeldKeysAndButtons(); }, "the window lost the focus"},
        {[] { gManual.qb710Jog.StopRequested = true; }, "a stop was asked"},
    };
    Open();
    for (const Case& c : cases) {
        // Back to 0 for each case, or the way made in an earlier case would satisfy the check that
        // this jog moved.
        board.Machine().SetCounter(sim::kX, 0);
        gManual.qb710Jog.StopRequested = false;
        const size_t before = Sent().size();
        int repeats = 0;
        SetKeyState(102, kKeyDown);
        // The pump count runs on from case to case, so the limit is set relative to the present
        // count.
        const int until = clock.PumpCount() + 40;
        clock.OnPump([&] {
            if (clock.PumpCount() < until) {
                // The key repeats while held: no second jog starts.
                ++repeats;
                // This call is nested in the outer one below. If it began a jog of its own, a
                // second M would appear in the list.
                Qb710JogKeyDown(102, 0);
            } else {
                c.release();
            }
        });
        Qb710JogKeyDown(102, 0);
        // The hook refers to locals of this loop pass and must be gone before they are.
        clock.OnPump({});
        EXPECT_GT(repeats, 5) << c.why;
        EXPECT_EQ(MovesSince(before), (std::vector<std::string>{"M2000000,0,0,0", "Q"})) << c.why;
        EXPECT_GT(Counter(sim::kX), 0) << c.why;
        EXPECT_FALSE(gManual.qb710Jog.KeyJogActive) << c.why;
        ExpectBoardStaysPut();
    }
}

// Distance 1 is 0.1, which at 2000 steps a unit makes 200 steps, negative for Y-; Y is the third
// field of the M command. A Q in the list would mean that letting go of the key can cut a measured
// move short.
TEST_F(Qb710JogWindowTest, AMeasuredKeyJogRunsToItsEndWithoutAStop) {
    Open();
    SelectJogDistance(1);
    HoldFor(98, 1);
    Qb710JogKeyDown(98, 0);
    EXPECT_EQ(SinceOpen(), (std::vector<std::string>{"M0,0,-200,0"}));
    EXPECT_EQ(Counter(sim::kY), -200);
    ExpectBoardStaysPut();
}

// The Q is expected although nothing is moving: a key without a jog assignment goes on to the stop
// whatever the state. Alt+1 does its own work first and then takes the same path.
TEST_F(Qb710JogWindowTest, KeysThatAreNoJogKeysStopTheMachine) {
    Open();
    struct Case {
        int key;
        int shift;
        const char* why;
    };
    const Case cases[] = {
        {27, 0, "Esc"},
        {'5', 0, "a digit typed into a distance box"},
        {110, 0, "keypad . is not in the window's table"},
        {'Z', vbAltMask, "Alt+Z without the tool-change Z"},
        {'1', vbAltMask, "Alt+1 selects and stops"},
    };
    for (const Case& c : cases) {
        const size_t before = Sent().size();
        Qb710JogKeyDown(c.key, c.shift);
        EXPECT_EQ(MovesSince(before), (std::vector<std::string>{"Q"})) << c.why;
    }
}

// Every key the jog-key assignment can give a scan code jogs what it was
// assigned to, and no other key does: the digit row, the punctuation keys and
// the keypad's operators as well as the keys of the window's own table.
TEST_F(Qb710JogWindowTest, EveryKeyTheAssignmentGivesAScanCodeJogs) {
    MachineParameterSet& p = gParams;
    // With the other seven assignments at 0, only A+ can claim a key.
    p.XPlusKey = p.XMinusKey = p.YPlusKey = p.YMinusKey = p.ZPlusKey = p.ZMinusKey = p.AMinusKey = 0;
    for (int key = 1; key < 256; ++key) {
        const int16_t scan = ScanCodeOfKey(key);
        // Keys without a scan code are skipped, so 0 is never tried as an assignment.
        if (scan == 0) continue;
        p.APlusKey = scan;
        EXPECT_EQ(JogKeyForCode(key), "A+") << "key " << key << ", scan code " << scan;
        // Key codes that share the scan code are left out, since they are meant to jog too; the
        // outer loop checks each of them in its turn. A failure is added only for a wrong pair,
        // and the sweep goes on to list the others.
        for (int other = 1; other < 256; ++other)
            if (ScanCodeOfKey(other) != scan && JogKeyForCode(other) == "A+") {
                ADD_FAILURE() << "key " << other << " jogs as scan code " << scan;
            }
    }
    // Out of the table's range: no key.
    gParams.APlusKey = 200;
    for (int key = 0; key < 256; ++key) EXPECT_NE(JogKeyForCode(key), "A+") << key;
}

TEST_F(Qb710JogWindowTest, AltDigitsSelectTheFirstFiveDistances) {
    Open();
    for (int digit = 1; digit <= 5; ++digit) {
        Qb710JogKeyDown('0' + digit, vbAltMask);
        EXPECT_TRUE(gManual.qb710Jog.optMM[digit]) << digit;
        EXPECT_FALSE(gManual.qb710Jog.optFreeForm) << digit;
    }
    Qb710JogKeyDown('6', vbAltMask);
    EXPECT_TRUE(gManual.qb710Jog.optMM[5]) << "Alt+6 selects nothing";
    EXPECT_FALSE(gManual.qb710Jog.optMM[6]);
    // Keypad minus and plus choose the speed; Rapid sends its speed when newly chosen.
    Qb710JogKeyDown(109, 0);
    // Feed has to be chosen first: the window opens in Rapid, and plus would then not be a new
    // choice. The speed goes out before the Q because the key is passed on to the stop after it
    // has selected.
    EXPECT_TRUE(gManual.qb710Jog.optM2P_Feed);
    const size_t before = Sent().size();
    Qb710JogKeyDown(107, 0);
    EXPECT_TRUE(gManual.qb710Jog.optMaxSpeed);
    EXPECT_EQ(MovesSince(before), (std::vector<std::string>{"V20000", "Q"}));
}

// Without Alt the letter is a command of the window, unlike the Alt+Z above, and does not reach
// the stop.
TEST_F(Qb710JogWindowTest, AnAxisLetterZeroesItsCounter) {
    Open();
    board.Machine().SetCounter(sim::kZ, 4000);
    const size_t before = Sent().size();
    Qb710JogKeyDown('Z', 0);
    EXPECT_EQ(board.Machine().Counter(sim::kZ), 0);
    for (const std::string& c : MovesSince(before)) EXPECT_NE(c, "Q") << "zeroing does not stop";
}

// T opens "Length of Tool" over the jog window: OK records the Z counter as
// the tool's length; then the key goes on to the jog step, which stops.
TEST_F(Qb710JogWindowTest, TOpensTheToolLengthWindow) {
    Open();
    // The current tool differs from the number typed below, so the check on ToolLength[3] shows
    // that the typed number decides where the length goes.
    gMachine.CurrentTool = 1;
    gLink.mzpos = -1.25f;
    std::string message;
    // The dialog runs inside the key call, so its operator is set up beforehand and the message is
    // copied out for the check afterwards.
    screen.setToolLength.operate = [&](SetToolLengthDialog& d) {
        message = d.lblMsg;
        d.txtToolNum = "3";
        EXPECT_TRUE(d.cmdOK_Click());
    };
    const size_t before = Sent().size();
    Qb710JogKeyDown('T', 0);
    EXPECT_EQ(screen.setToolLength.shown, 1);
    EXPECT_EQ(message, "The length will be set to  -1.2500 inches.");
    EXPECT_FLOAT_EQ(gParams.ToolLength[3], -1.25f);
    EXPECT_EQ(MovesSince(before), (std::vector<std::string>{"Q"}));
}

TEST_F(Qb710JogWindowTest, LLogsThePositionIntoTheEditor) {
    Open();
    gLink.mxpos = 1.5f;
    gLink.mypos = -0.25f;
    // The text has no line end, so the first log line must start a new line. The second press
    // finds one already there and must not leave an empty line between the two.
    screen.editor.SetText("G00 X0");
    Qb710JogKeyDown('L', 0);
    EXPECT_EQ(screen.editor.Text(), "G00 X0\r\nX1.5 Y-0.25   /-- Log current position\r\n");
    Qb710JogKeyDown('L', 0);
    EXPECT_EQ(screen.editor.Text(),
              "G00 X0\r\nX1.5 Y-0.25   /-- Log current position\r\nX1.5 Y-0.25   /-- Log current position\r\n");
}

TEST_F(Qb710JogWindowTest, LeavingAnM66PauseWithChangedOutputsAsksFirst) {
    gInterp.MCode = 66;
    Open();
    // Changed after Open, because the question compares the outputs with their state on entering
    // the window.
    gMachine.SpindleState = 1;
    dialogs.Answer(vbNo);
    Qb710JogExit_Click();
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].text,
              "The Spindle was OFF when entering the Jog screen.  Now it is Turning Clockwise.\r\n\r\n"
              "Continue with the current machine state ?\r\n\r\n"
              "Press <Yes> to continue with the G-Code program in progress.\r\n"
              "Press <No> to return back to the Jog Screen to restore the machine state.");
    EXPECT_EQ(dialogs.Messages()[0].style, vbYesNo + vbExclamation);
    EXPECT_TRUE(gManual.qb710Jog.Loaded) << "No stays in the window";
    EXPECT_TRUE(gManual.qb710Jog.cmdExitEnabled);

    // The spindle still differs as well, and the second attempt to close asks anew, now naming the
    // coolant too.
    gMachine.CoolantState = 1;
    dialogs.Answer(vbYes);
    EXPECT_TRUE(CloseQb710Jog());
    EXPECT_NE(dialogs.Messages()[1].text.find(
                  "The Coolant was OFF when entering the Jog screen.  Now it is ON.\r\n\r\n"),
              std::string::npos);
    EXPECT_FALSE(gManual.qb710Jog.Loaded);

    // Outputs as they were: no question.
    Open();
    // This opening took the turning spindle and the running coolant as its entry state, so the
    // count of questions stays at 2.
    EXPECT_TRUE(CloseQb710Jog());
    EXPECT_EQ(dialogs.Messages().size(), 2u);
}

// The left edge is main window plus caption minus width minus 20: 600 + 500 - 400 - 20 = 680. The
// second case gives -120 and is raised to 1, while the third gives exactly 1 unaided. The top is
// half the spare height, rounded down: (1080 - 501) / 2 = 289.
TEST(Qb710JogPlace, LeftOfTheReadoutCentredVertically) {
    struct Case {
        int mainLeft, captionLeft, width, height, screenHeight;
        int left, top;
        const char* why;
    };
    const Case cases[] = {
        {600, 500, 400, 500, 1080, 680, 290, "20 pixels left of the read-out's caption"},
        {0, 300, 400, 500, 1080, 1, 290, "never left of the screen"},
        {0, 421, 400, 501, 1080, 1, 289, "one pixel from the edge"},
    };
    for (const Case& c : cases) {
        const WindowPlace place = Qb710JogPlace(c.mainLeft, c.captionLeft, c.width, c.height, c.screenHeight);
        EXPECT_EQ(place.left, c.left) << c.why;
        EXPECT_EQ(place.top, c.top) << c.why;
    }
}

}  // namespace
}  // namespace qv::test
