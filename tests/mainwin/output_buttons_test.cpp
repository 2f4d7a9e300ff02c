// The output buttons against the in-process board.
#include "app/mainwin/output_buttons.h"

#include <functional>
#include <string>
#include <vector>

#include "app/machine/state.h"
#include "app/mainwin/state.h"
#include "tests/mainwin/board_fixture.h"

namespace qv::test {
namespace {

// Adds nothing to the board fixture but the suite's name. The tests call the click handlers
// directly and compare the commands that went out on the wire.
class OutputButtons : public BoardFixture {};

TEST_F(OutputButtons, EachClickSwitchesWhatItShould) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        void (*click)();
        // "C3,1" sets output 3 to level 1, which is off; level 0 is on. The program's own
        // OutputState counts the other way, with 1 for on.
        std::vector<std::string> outputs;  // commands sent, in order
        std::function<void()> check;
    };
    // A reference to the global state, so the checks below read what the click left there, even
    // though the state is reset before each row.
    MachineState& m = gMachine;
    const std::vector<Case> cases = {
        {"coolant in Graphic mode", [this] { GraphicMode(); }, cmdCoolantCtrl_Click, {},
         [&] { EXPECT_EQ(m.CoolantState, 0); }},
        {"coolant while a file loads", [] { gMainWin.LoadingFile = -1; }, cmdCoolantCtrl_Click, {},
         [&] { EXPECT_EQ(m.CoolantState, 0); }},
        {"vacuum toggles its output, not its flag",
         [&] {
             // The two are set to disagree on purpose. The output is on, so the click sends off,
             // while the flag simply flips from 0 to 1. A handler that went by the flag would send
             // "C3,0" here.
             m.OutputState[3] = 1;
             m.VacuumState = 0;
         },
         cmdVacuumCtrl_Click, {"C3,1"},
         [&] {
             EXPECT_EQ(m.VacuumState, 1);
             EXPECT_EQ(m.OutputState[3], 0);
         }},
        {"chuck", [] {}, cmdChuckCtrl_Click, {"C6,0"}, [&] { EXPECT_EQ(m.ChuckState, 1); }},
        {"aux 1", [] {}, cmdAux1Ctrl_Click, {"C4,0"}, [&] { EXPECT_EQ(m.Aux1State, 1); }},
        {"aux 4", [] {}, cmdAux4Ctrl_Click, {"C8,0"}, [&] { EXPECT_EQ(m.Aux4State, 1); }},
        {"aux 3 in pulse mode stops the spindle instead",
         [&] {
             // With a pulse starter the click sends nothing to output 7. Both run outputs go off
             // first, then output 4 goes on and off again as the stop pulse; the button's own flag
             // flips all the same.
             gParams.SpindlePulseMode = 1;
             m.SpindleState = 1;
         },
         cmdAux3Ctrl_Click, {"C1,1", "C5,1", "C4,0", "C4,1"},
         [&] {
             EXPECT_EQ(m.Aux3State, 1);
             EXPECT_EQ(m.SpindleState, 0);
         }},
        {"aux 2 toggles output 5 and means reverse", [] {}, cmdAux2Ctrl_Click, {"C5,0"},
         [&] {
             EXPECT_EQ(m.Aux2State, 1);
             EXPECT_EQ(m.SpindleState, 2);
         }},
        {"spindle on", [] {}, cmdSpindleCtrl_Click, {"C1,0"}, [&] { EXPECT_EQ(m.SpindleState, 1); }},
        {"spindle off: both run outputs, as M05 stops it",
         [&] {
             // The stop sends "C5,1" even though only output 1 was on, so it does not depend on
             // which direction was running.
             m.SpindleState = 1;
             m.SpindleSpeed = 1200;
             m.OutputState[1] = 1;
             m.SpindleStarted = 1;
         },
         cmdSpindleCtrl_Click, {"C1,1", "C5,1"},
         [&] {
             EXPECT_EQ(m.SpindleState, 0);
             EXPECT_EQ(m.SpindleSpeed, 0);
             EXPECT_EQ(m.SpindleStarted, 0);
             EXPECT_EQ(m.SpindleButtonCaption, "OFF");
         }},
        {"spindle running in reverse (M04, output 5): stopped, not started forward beside it",
         [&] {
             // State 2 is reverse. A handler that took only state 1 as running would send "C1,0"
             // here and switch on forward while output 5 still holds reverse.
             m.SpindleState = 2;
             m.SpindleSpeed = 1200;
             m.OutputState[5] = 1;
             m.SpindleStarted = 1;
         },
         cmdSpindleCtrl_Click, {"C1,1", "C5,1"},
         [&] {
             EXPECT_EQ(m.SpindleState, 0);
             EXPECT_EQ(m.SpindleStarted, 0);
             EXPECT_EQ(m.OutputState[1], 0);
             EXPECT_EQ(m.OutputState[5], 0);
             EXPECT_EQ(board.Machine().Output(1), 1) << "off at the board";
             EXPECT_EQ(board.Machine().Output(5), 1) << "off at the board";
         }},
        {"spindle running in reverse with a pulse starter: the stop pulse on output 4",
         [&] {
             gParams.SpindlePulseMode = 1;
             m.SpindleState = 2;
             m.SpindleStarted = 1;
         },
         cmdSpindleCtrl_Click, {"C1,1", "C5,1", "C4,0", "C4,1"},
         [&] {
             EXPECT_EQ(m.SpindleState, 0);
             EXPECT_EQ(m.SpindleStarted, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The order matters: the reset comes first, then the link and machine mode that the row
        // needs, then the row's own changes, which may undo them, as the Graphic mode row does.
        // The wire is cleared last so that only the click's commands are compared.
        ResetProgramState();
        gParams.ControllerType = "qb710";
        gLink.CommPortControl = &port;
        gLink.qbport = 1;
        gLink.QB710InUse = 1;
        gLink.ControllerStatus = 4;
        gDisplay.MachineMode = 1;
        c.arrange();
        wire.clear();
        c.click();
        EXPECT_EQ(Outputs(), c.outputs);
        c.check();
        // The QB710 lock gives every button back when no program runs.
        for (ControlId b : {ControlId::cmdSpindleCtrl, ControlId::cmdCoolantCtrl, ControlId::cmdVacuumCtrl,
                            ControlId::cmdAux3Ctrl})
            EXPECT_EQ(Control(b).Enabled, -1);
    }
}

TEST_F(OutputButtons, ARefusedSpindleClickLeavesTheSpecialOperationAlone) {
    GraphicMode();
    gMotion.SpecialOp = 1;  // clicked in the jog window
    // Queued before the click, because the question about Graphic mode comes up inside it. After
    // Cancel the handler has to leave without sending a command or clearing the mark set above.
    dialogs.Answer(vbCancel);
    cmdSpindleCtrl_Click();
    EXPECT_EQ(gMotion.SpecialOp, 1);
    EXPECT_TRUE(Outputs().empty());
    EXPECT_EQ(gMachine.SpindleState, 0);
}

TEST_F(OutputButtons, DuringARunTheSpindleAndCoolantButtonsStayGreyed) {
    gInterp.ProgramRunning = -1;
    // All three are clicked before anything is checked, so the vacuum click, which gives its own
    // button back, must not give back the other two.
    for (void (*click)() : {cmdSpindleCtrl_Click, cmdCoolantCtrl_Click, cmdVacuumCtrl_Click}) click();
    EXPECT_EQ(Control(ControlId::cmdSpindleCtrl).Enabled, 0);
    EXPECT_EQ(Control(ControlId::cmdCoolantCtrl).Enabled, 0);
    EXPECT_EQ(Control(ControlId::cmdVacuumCtrl).Enabled, -1);
}

TEST_F(OutputButtons, ATecoDriveWithoutAControllerMayRunAlone) {
    gParams.TecoSelected = -1;
    gMachine.TecoConnected = -1;
    gLink.ControllerStatus = 0;
    for (const auto& [answer, opened] : {std::pair{vbNo, false}, std::pair{vbYes, true}}) {
        // Both answers run in one test, so the messages and the dialog's count start afresh for
        // each; otherwise the second pass would find two messages.
        dialogs.Clear();
        screen.spindleSpeedDialog.shown = 0;
        dialogs.Answer(answer);
        cmdSpindleCtrl_Click();
        ASSERT_EQ(dialogs.Messages().size(), 1u);
        EXPECT_EQ(dialogs.Messages()[0].text, "No controller is available.\r\n\r\nDo you want to operate the VFD only ?");
        EXPECT_EQ(dialogs.Messages()[0].title, "Controller is OffLine");
        EXPECT_EQ(dialogs.Messages()[0].style, vbYesNo + vbExclamation);
        EXPECT_EQ(screen.spindleSpeedDialog.shown == 1, opened);
    }
}

TEST_F(OutputButtons, TheSpindleDialogStartsTheSerialDriveInItsDirection) {
    gParams.BrisanoSelected = 1;
    // Plays the operator's choice of reverse while the dialog is open. Output 1 goes on even so,
    // not output 5 as with AUX 2, since here the direction is left to the drive.
    screen.spindleSpeedDialog.operate = [](SpindleSpeedDialog&) { gMachine.SpindleState = 2; };
    cmdSpindleCtrl_Click();
    EXPECT_EQ(gMachine.SpindleState, 2);
    EXPECT_EQ(Outputs(), std::vector<std::string>{"C1,0"});
    // Closed without a choice: nothing changes.
    screen.spindleSpeedDialog.operate = nullptr;
    // Back to stopped, so that the second click is again a request to start. The earlier "C1,0" is
    // cleared from the wire too, or it would count as sent by this click.
    gMachine.SpindleState = 0;
    wire.clear();
    cmdSpindleCtrl_Click();
    EXPECT_TRUE(Outputs().empty());
}

}  // namespace
}  // namespace qv::test
