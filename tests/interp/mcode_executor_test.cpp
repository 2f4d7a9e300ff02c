/*
 * Runs single M codes through the executor and checks what each leaves behind: the commands on the
 * board's wire, the state fields in gMachine and gInterp, and the notices and pictures of the
 * output buttons. The stop codes are answered by a scripted dialog whose onShow hook looks at the
 * machine, or moves the clock, while the pause lasts. State carries over from one Run to the next
 * within a test, so later steps often start from what earlier ones left, and fields are set to the
 * opposite value first where a change has to show. The last test checks the text check for M words
 * by itself, without running a code.
 */
#include "app/interp/mcode_executor.h"

#include <gtest/gtest.h>

#include "app/config/run_statistics.h"
#include "app/display/status_bar.h"
#include "app/machine/outputs.h"
#include "app/machine/spindle.h"
#include "app/prompts/stop_dialog.h"
#include "platform/paths.h"
#include "tests/interp/mcode_fixture.h"
#include "tests/support/temp_folder.h"

namespace qv::test {
namespace {

using sim::kX;
using sim::kZ;

TEST_F(MCodeTest, OutputCodesSwitchTheirOutputAndState) {
    MachineState& m = gMachine;
    struct Case {
        int16_t code;
        const char* wire;  // QB710 level: on is 0
        // Points at the field in gMachine that the code sets, so one loop can preset and read back
        // a different field for each row.
        int16_t* role;
        int16_t state;
    } cases[] = {
        {8, "C2,0", &m.CoolantState, 1}, {9, "C2,1", &m.CoolantState, 0}, {10, "C3,0", &m.VacuumState, 1},
        {11, "C3,1", &m.VacuumState, 0}, {12, "C4,0", &m.Aux1State, 1},   {13, "C4,1", &m.Aux1State, 0},
        {39, "C6,0", &m.ChuckState, 1},  {40, "C6,1", &m.ChuckState, 0},  {41, "C7,0", &m.Aux3State, 1},
        {42, "C7,1", &m.Aux3State, 0},   {43, "C8,0", &m.Aux4State, 1},   {44, "C8,1", &m.Aux4State, 0},
    };
    // Each field is first set to the opposite of what its code should leave, so a code that did
    // nothing would fail. For M08 that means CoolantState 0 before and 1 after.
    for (const Case& c : cases) {
        *c.role = 1 - c.state;
        const int notices = screen.outputButtons.notices;
        Run(c.code, "M" + std::to_string(c.code));
        EXPECT_EQ(board.Commands().back(), c.wire) << c.code;
        EXPECT_EQ(*c.role, c.state) << c.code;
        EXPECT_GT(screen.outputButtons.notices, notices) << c.code;
    }
    // The closed chuck's button ends with what the buttons show for it.
    Run(39, "M39");
    EXPECT_EQ(screen.outputButtons.buttons[kChuckButton].ToolTip, "Chuck is CLOSED");
    EXPECT_EQ(BaseName(screen.outputButtons.buttons[kChuckButton].Picture), "out2-on.ico");
    Run(10, "M10");
    EXPECT_EQ(screen.outputButtons.buttons[kVacuumButton].ToolTip, "Vacuum is ON");
}

TEST_F(MCodeTest, OutsideMachineModeOnlyTheCoolantStateFollows) {
    // With the machine mode off, M08 still sets its state field, while M10 and M03 leave theirs at
    // 0 and nothing goes to the board.
    gDisplay.MachineMode = 0;
    gDisplay.GraphicsMode = 1;
    gParams.MachineType = "torch";
    Run(8, "M08");
    EXPECT_EQ(gMachine.CoolantState, 1);
    EXPECT_EQ(screen.display.calls.back(), "Changed");  // the torch picture was shown
    Run(10, "M10");
    EXPECT_EQ(gMachine.VacuumState, 0);
    Run(3, "M03");
    EXPECT_EQ(gMachine.SpindleState, 0);
    EXPECT_TRUE(board.Commands().empty());
    // Codes without a meaning only bring the buttons up to date.
    gDisplay.MachineMode = 1;
    // These codes give exactly one notice each, where the output codes above are only required to
    // give at least one.
    for (int16_t code : {7, 30, 100, -1}) {
        const int notices = screen.outputButtons.notices;
        Run(code);
        EXPECT_EQ(screen.outputButtons.notices, notices + 1) << code;
    }
    EXPECT_TRUE(board.Commands().empty());
    // 30 is among the codes tried, so M30 does not end the run here as M02 does.
    EXPECT_EQ(gInterp.ProgramRunning, -1);
}

TEST_F(MCodeTest, ProgramStopShowsTheCommentAndStopEndsTheRun) {
    gInterp.SingleStep = 1;
    // The operator takes 30 seconds over the dialog, which the run has to book as waiting time in
    // WaitForUserTime.
    screen.stopDialog.onShow = [&](StopDialog&) { clock.Advance(30); };
    screen.stopDialog.Script({StopAct::Stop});
    Run(0, "M00", "Check the part");
    ASSERT_EQ(screen.stopDialog.shown.size(), 1u);
    const StopDialog& d = screen.stopDialog.shown[0];
    EXPECT_EQ(d.Caption, "System Message");
    EXPECT_EQ(d.Label1, "M00 Temporary STOP !");
    EXPECT_EQ(d.lblAdditionalMsg, "Check the part");
    // The comment line makes the dialog 435 taller and moves the button and the check box down by
    // the same amount: height 1830 to 2265, button 1290 to 1725, box 750 to 1185.
    EXPECT_EQ(d.Height, 1830 + 435);
    EXPECT_EQ(d.cmdContTop, 1290 + 435);
    EXPECT_EQ(d.chkSingleStepModeTop, 750 + 435);
    // The box opens ticked because SingleStep was 1 when the stop came; Stop then clears it along
    // with the run.
    EXPECT_TRUE(d.chkSingleStepMode);
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    EXPECT_EQ(gInterp.SingleStep, 0);
    EXPECT_GE(gInterp.WaitForUserTime, 30);
    EXPECT_EQ(Sent("E").size(), 1u);  // the counters after the stop

    // Without a comment the dialog keeps its design size; Continue with the
    // box ticked goes on in single-step mode.
    gInterp.ProgramRunning = -1;
    // SingleStep is 0 after the Stop above, so the tick is what turns it on again.
    screen.stopDialog.Script({StopAct::Tick, StopAct::Continue});
    Run(1, "M01");
    const StopDialog& plain = screen.stopDialog.shown.back();
    EXPECT_EQ(plain.Label1, "M01 Temporary STOP !");
    EXPECT_EQ(plain.lblAdditionalMsg, "");
    EXPECT_EQ(plain.Height, 1830);
    EXPECT_EQ(gInterp.SingleStep, 1);
    EXPECT_EQ(gInterp.ProgramRunning, -1);

    // The close box changes nothing.
    Run(0, "M00");
    EXPECT_EQ(gInterp.SingleStep, 1);
    EXPECT_EQ(gInterp.ProgramRunning, -1);
}

TEST_F(MCodeTest, M01TakesSpindleAndCoolantDownAndOnlyContinueBringsThemBack) {
    // The state fields and the outputs are set separately, since M01 must find both the spindle
    // and the coolant recorded as on and really switched on at the board.
    gMachine.SpindleState = 1;
    SetSpindleState(1);
    gMachine.CoolantState = 1;
    NewIsControl(2, 1);
    bool offDuringPause = false;
    // Sampled while the dialog is up: after Continue both outputs are on again, and the switch-off
    // could no longer be seen.
    screen.stopDialog.onShow = [&](StopDialog&) { offDuringPause = !OutputOn(1) && !OutputOn(2); };
    screen.stopDialog.Script({StopAct::Continue});
    Run(1, "M01");
    EXPECT_TRUE(offDuringPause);
    EXPECT_TRUE(OutputOn(1));
    EXPECT_TRUE(OutputOn(2));
    EXPECT_EQ(gMachine.SpindleState, 1);

    // Stop: the run ends with the spindle and the coolant off.
    screen.stopDialog.Script({StopAct::Stop});
    // Starts with both outputs on, as the Continue above left them, so finding them off afterwards
    // is the work of this stop.
    Run(1, "M01");
    EXPECT_FALSE(OutputOn(1));
    EXPECT_FALSE(OutputOn(2));
    EXPECT_EQ(gMachine.SpindleState, 0);
    EXPECT_EQ(gInterp.ProgramRunning, 0);
}

TEST_F(MCodeTest, EndOfProgramStopsTheRunButNotATypedBlock) {
    // A typed block is told from a run by these two flags: no program running, InteractiveCommand
    // up. M02 then sends nothing and does not mark the program as tested.
    gInterp.ProgramRunning = 0;
    gInterp.InteractiveCommand = -1;
    Run(2, "M02");
    EXPECT_EQ(gInterp.InteractiveCommand, -1);
    EXPECT_EQ(gInterp.ProgramTested, 0);
    EXPECT_TRUE(board.Commands().empty());

    gInterp.InteractiveCommand = 0;
    gInterp.ProgramRunning = -1;
    // Set so that the reset to 0 by the end of the run can be seen.
    gMotion.SpecialMoveMode = 1;
    const int notices = screen.outputButtons.notices;
    Run(2, "M02");
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    EXPECT_EQ(gInterp.ProgramTested, 1);
    EXPECT_EQ(gInterp.RunFirstMove, 1);
    EXPECT_EQ(gMotion.SpecialMoveMode, 0);
    // Level 1 is off at the QB710, so this is all eight outputs switched off, in order, whether or
    // not they were on.
    EXPECT_EQ(Sent("C"), (std::vector<std::string>{"C1,1", "C2,1", "C3,1", "C4,1", "C5,1", "C6,1", "C7,1", "C8,1"}));
    EXPECT_EQ(Sent("E").size(), 1u);
    EXPECT_EQ(screen.outputButtons.notices, notices + 1);  // only the re-initialisation's
}

TEST_F(MCodeTest, SpindleCodesStartReverseAndStop) {
    Run(3, "M03");
    EXPECT_TRUE(OutputOn(1));
    EXPECT_EQ(gMachine.SavedSpindleState, 1);
    EXPECT_EQ(gMachine.RunSpindleState, 1);
    Run(4, "M04");
    // Reversing drops output 1 and raises output 5; the saved state tells the directions apart, 1
    // for M03 and 2 for M04.
    EXPECT_FALSE(OutputOn(1));
    EXPECT_TRUE(OutputOn(5));
    EXPECT_EQ(gMachine.SavedSpindleState, 2);
    EXPECT_EQ(screen.outputButtons.buttons[kSpindleButton].ToolTip, "Spindle is ON");
    // Given a speed so that M05 has something to set back to 0.
    gMachine.SpindleSpeed = 12000;
    Run(5, "M05");
    EXPECT_FALSE(OutputOn(5));
    EXPECT_EQ(gMachine.SpindleSpeed, 0);
    EXPECT_EQ(gMachine.RunSpindleState, 0);
    EXPECT_EQ(screen.outputButtons.buttons[kSpindleButton].ToolTip, "Spindle is OFF");
}

TEST_F(MCodeTest, StartAgainGoesBackToTheFirstLineWithANewRunLogEntry) {
    TempFolder folder;
    gInterp.RunOwnPath = folder.File("PART.CNC");  // the run's program, after which its log is named
    gInterp.RunLogName = "PART.TIM";
    gInterp.CurLine = 12;
    gInterp.LoopCount = 3;
    // The pass began 20 s before midnight and ends 40 s after it.
    clock.SetTickPerRead(0);
    // Moves the clock to 86380, 20 seconds short of the 86400 in a day, whatever time it started
    // at.
    clock.Advance(86380 - clock.SecondsSinceMidnight());
    gConfig.RunStartTime = 86380;
    clock.Advance(60);
    Run(99, "M99");
    EXPECT_EQ(gInterp.CurLine, 0);
    EXPECT_EQ(gInterp.LoopCount, 0);
    // The clock reads 40 after midnight, less than the start time, so a day is added: 86440 -
    // 86380 = 60 seconds, the 01:00 in the log.
    EXPECT_EQ(gConfig.RunEndTime, 40 + 86400);
    const std::string log = folder.Read("PART.TIM");
    EXPECT_NE(log.find("Run Time:\t\t01:00  (mm:ss)"), std::string::npos) << log;
    EXPECT_NE(log.rfind("PART.CNC"), std::string::npos);
    // The last start entry comes after the first completion entry, so the finished pass was closed
    // before the new one was opened.
    EXPECT_GT(log.rfind("Time of Program Start:"), log.find("Time of Completion:"));
    // The new pass starts from the plain clock reading, without the day added to the end time.
    EXPECT_EQ(gConfig.RunStartTime, 40);
    EXPECT_EQ(gConfig.RunTimes.size(), 4u);
}

// An empty result means the block is fine. Blanks and a minus sign may stand between the M and its
// digits, a block without an M passes, and "M.5" fails because no digit comes before the point. A
// small m is checked too.
TEST_F(MCodeTest, MWordsWithoutANumberAreNamed) {
    struct Case {
        const char* block;
        bool ok;
    } cases[] = {{"M03", true}, {"M3", true}, {"N10 M 5", true}, {"M-1", true}, {"G01 X1", true},
                 {"M", false},  {"MX", false}, {"G00 M X1", false}, {"M.5", false}, {"m", false}};
    for (const Case& c : cases) {
        const std::string error = MWordError(c.block);
        EXPECT_EQ(error.empty(), c.ok) << c.block;
        if (!c.ok) {
            // The message ends with the block just as it was typed, so the "m" row keeps its small
            // letter there.
            EXPECT_EQ(error, std::string("The letter M needs the number of its code, as in M03.\r\r") + c.block);
        }
    }
}

}  // namespace
}  // namespace qv::test
