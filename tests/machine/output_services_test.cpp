/*
 * Follows the machine's outputs through a run: switching on, pause, resume, the end of the run and
 * a spindle that cannot start. The tests set the global parameters and role states, call the
 * output and spindle functions, and compare the commands the simulated board executed, its output
 * levels, the operator's buttons and the messages. Two records run side by side: gMachine holds 1
 * for on and 0 for off, while the board's level is the other way round. ProgramRunning is -1
 * during a run, and both the delays and the resume depend on it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/config/state.h"
#include "app/display/machine_indications.h"
#include "app/display/output_indicators.h"
#include "app/display/state.h"
#include "app/interp/state.h"
#include "app/machine/outputs.h"
#include "app/machine/spindle.h"
#include "app/machine/state.h"
#include "platform/paths.h"
#include "tests/link/link_fixture.h"
#include "tests/support/temp_folder.h"

namespace qv::test {
namespace {

class OutputServices : public LinkFixture {
protected:
    void SetUp() override {
        LinkFixture::SetUp();
        // Tests start as a mill, whose second button reads as coolant; those that need a torch
        // change the type themselves. The display calls made by this setup are then cleared, so a
        // test sees just its own.
        gParams.MachineType = "mill";
        RefreshMachineIndications();
        screen.display.calls.clear();
    }
    // The output commands the board executed, in order.
    std::vector<std::string> OutputCommands() const {
        std::vector<std::string> out;
        // Keeps the output commands and drops the rest of the traffic to the board. They are sent
        // with a small c but stand in the board's list with a capital one.
        for (const auto& c : board.Commands())
            if (!c.empty() && c[0] == 'C') out.push_back(c);
        return out;
    }
    // Outputs 1 to 8 switched off in order, as the end of a run does.
    static std::vector<std::string> AllOffCommands() {
        std::vector<std::string> off;
        // Level 1 is off at this board, so the list runs from "C1,1" to "C8,1".
        for (int n = 1; n <= 8; ++n) off.push_back("C" + std::to_string(n) + ",1");
        return off;
    }
    // The spindle in `spindle`'s direction and the coolant as `coolant`
    // says, as a run switches them.
    static void SpindleAndCoolant(int16_t spindle, int16_t coolant) {
        // The role words are set beside the outputs because a pause saves and restores from them.
        // For the spindle 1 is forward and 2 reverse; output 1 turns it forward and output 5 in
        // reverse.
        gMachine.SpindleState = spindle;
        SetSpindleState(spindle);
        gMachine.CoolantState = coolant;
        NewIsControl(2, coolant);
    }
    // The folder is cut off because the pictures lie in a temporary one whose path is not fixed.
    std::string Picture(OutputButtonIndex b) const { return BaseName(screen.outputButtons.buttons.at(b).Picture); }
    std::string Tip(OutputButtonIndex b) const { return screen.outputButtons.buttons.at(b).ToolTip; }

    TempFolder folder;
};

TEST_F(OutputServices, ButtonsShowTheRoleStatesWithTheMachineTypesCoolantPictures) {
    RefreshOutputIcons();
    // One row for each button in the order of OutputButtonIndex, since the loop below uses the
    // button's number as the row. A new button needs a row here and in allOn.
    const std::vector<std::pair<std::string, std::string>> allOff = {
        {"out1-off.ico", "Spindle is OFF"}, {"cool-off.ico", "Coolant is OFF"}, {"out2-off.ico", "Chuck is OPEN"},
        {"aux1-off.ico", "AUX 1 is OFF"},   {"aux2-off.ico", "AUX 2 is OFF"},   {"aux3-off.ico", "AUX 3 is OFF"},
        {"aux4-off.ico", "AUX 4 is OFF"},   {"out4-off.ico", "Vacuum is OFF"}};
    for (int b = 0; b < kOutputButtonCount; ++b) {
        EXPECT_EQ(Picture(OutputButtonIndex(b)), allOff[b].first);
        EXPECT_EQ(Tip(OutputButtonIndex(b)), allOff[b].second);
    }
    EXPECT_EQ(screen.outputButtons.buttons[kVacuumButton].Picture, folder.File("out4-off.ico"));
    // The last picture loaded is named for an error report.
    EXPECT_EQ(gConfig.FilePathBuf, folder.File("out4-off.ico"));

    gParams.MachineType = "torch";
    // The second button takes its picture and text from the machine type: the same CoolantState
    // reads as coolant on a mill and as the torch here.
    RefreshMachineIndications();
    MachineState& m = gMachine;
    // Reverse shows as ON just as forward does.
    m.SpindleState = 2;
    m.CoolantState = m.ChuckState = m.Aux1State = m.Aux2State = m.Aux3State = m.Aux4State = m.VacuumState = 1;
    RefreshOutputIcons();
    const std::vector<std::pair<std::string, std::string>> allOn = {
        {"out1-on.ico", "Spindle is ON"}, {"torchon.ico", "Torch is ON"}, {"out2-on.ico", "Chuck is CLOSED"},
        {"aux1-on.ico", "AUX 1 is ON"},   {"aux2-on.ico", "AUX 2 is ON"}, {"aux3-on.ico", "AUX 3 is ON"},
        {"aux4-on.ico", "AUX 4 is ON"},   {"out4-on.ico", "Vacuum is ON"}};
    for (int b = 0; b < kOutputButtonCount; ++b) {
        EXPECT_EQ(Picture(OutputButtonIndex(b)), allOn[b].first);
        EXPECT_EQ(Tip(OutputButtonIndex(b)), allOn[b].second);
    }
}

TEST_F(OutputServices, TorchPictureOnlyOnATorchTableWithTheDrawingShown) {
    struct Case {
        const char* machineType;
        int16_t graphics;
        int16_t coolant;
        std::vector<std::string> ruler;  // the ruler's picture calls
        // Whether the display was told of a change. It goes together with the ruler's calls:
        // either both happen or neither does.
        bool changed;
    } cases[] = {
        {"torch", 1, 1, {"ClearPicture", "LoadPicture torchon.gif"}, true},
        {"TORCH", 1, 0, {"ClearPicture", "LoadPicture torchoff.gif"}, true},
        {"torch", 0, 1, {}, false},
        {"mill", 1, 1, {}, false},
    };
    for (const Case& c : cases) {
        gParams.MachineType = c.machineType;
        gDisplay.GraphicsMode = c.graphics;
        // Emptied so that the picture of one case cannot affect the next.
        gDisplay.TorchPicture.clear();
        gMachine.CoolantState = c.coolant;
        screen.display.calls.clear();
        screen.ruler.ClearCalls();
        UpdateTorchIcon();
        std::vector<std::string> calls;
        for (const std::string& call : screen.ruler.Calls()) {
            // Cuts the folder out of a load, so that "LoadPicture /tmp/a/torchon.gif" compares as
            // "LoadPicture torchon.gif". A call without a slash, such as ClearPicture, is kept
            // whole.
            const size_t slash = call.rfind('/');
            calls.push_back(slash == std::string::npos ? call : "LoadPicture " + call.substr(slash + 1));
        }
        EXPECT_EQ(calls, c.ruler) << c.machineType << " graphics " << c.graphics;
        EXPECT_EQ(!screen.display.calls.empty(), c.changed) << c.machineType << " graphics " << c.graphics;
    }
}

// The pause of a run (M01, a tool change).
TEST_F(OutputServices, PauseTakesSpindleAndMillCoolantDownAndResumeBringsThemBack) {
    gInterp.ProgramRunning = -1;
    // Spindle forward and coolant on a MILL; the QB710 takes the inverted level.
    SpindleAndCoolant(1, 1);
    // Marks where the pause's own commands begin, as the list still holds those that switched the
    // spindle and coolant on.
    const size_t before = OutputCommands().size();

    // 0 saves the states and switches off, 1 brings them back. The coolant is saved in
    // SavedOutputs[0] and the spindle in SavedOutputs[1].
    SaveRestoreOutputs(0);
    EXPECT_EQ(gMachine.SavedOutputs[1], 1);
    EXPECT_EQ(gMachine.SavedOutputs[0], 1);
    EXPECT_EQ(gMachine.SpindleState, 0);
    EXPECT_EQ(gMachine.CoolantState, 0);
    // Both directions of the spindle are switched off, though just the forward one was on, and the
    // coolant follows.
    auto cmds = OutputCommands();
    EXPECT_EQ(std::vector<std::string>(cmds.begin() + before, cmds.end()),
              (std::vector<std::string>{"C1,1", "C5,1", "C2,1"}));
    EXPECT_EQ(Tip(kSpindleButton), "Spindle is OFF");
    EXPECT_EQ(Tip(kCoolantButton), "Coolant is OFF");

    const size_t paused = cmds.size();
    const double start = clock.Elapsed();
    SaveRestoreOutputs(1);
    // The other direction goes off before the wanted one comes on, so outputs 1 and 5 are not on
    // together. The coolant comes last, after the spindle.
    cmds = OutputCommands();
    EXPECT_EQ(std::vector<std::string>(cmds.begin() + paused, cmds.end()),
              (std::vector<std::string>{"C5,1", "C1,0", "C2,0"}));
    EXPECT_GE(clock.Elapsed() - start, 1.0);  // the spin-up wait after a stop
    EXPECT_EQ(gMachine.SpindleState, 1);
    EXPECT_EQ(gMachine.SavedSpindleState, 1);
    EXPECT_EQ(gMachine.RunSpindleState, 1);
    EXPECT_EQ(gMachine.CoolantState, 1);
    EXPECT_EQ(gMachine.SpindleButtonCaption, "ON");
}

TEST_F(OutputServices, AfterAPauseTheButtonsShowWhatWasBroughtBack) {
    struct Case {
        const char* reason;
        int16_t spindle, coolant;
        const char* spindleTip;
        const char* coolantTip;
    } cases[] = {
        {"spindle and coolant", 1, 1, "Spindle is ON", "Coolant is ON"},
        {"the coolant alone", 0, 1, "Spindle is OFF", "Coolant is ON"},
        {"the spindle alone", 2, 0, "Spindle is ON", "Coolant is OFF"},
    };
    // Set once for all cases: a pause and its resume leave the run going, and without a run the
    // resume would bring nothing back.
    gInterp.ProgramRunning = -1;
    for (const Case& c : cases) {
        SpindleAndCoolant(c.spindle, c.coolant);
        SaveRestoreOutputs(0);
        // The coolant must read OFF during the pause in every case; otherwise the ON after the
        // resume could be left over from before it.
        EXPECT_EQ(Tip(kCoolantButton), "Coolant is OFF") << c.reason;
        SaveRestoreOutputs(1);
        EXPECT_EQ(Tip(kSpindleButton), c.spindleTip) << c.reason;
        EXPECT_EQ(Tip(kCoolantButton), c.coolantTip) << c.reason;
        EXPECT_EQ(Picture(kCoolantButton), c.coolant ? "cool-on.ico" : "cool-off.ico") << c.reason;
        // The level at the board is checked too, since a button could show the right state while
        // the output had not followed.
        EXPECT_EQ(board.Machine().Output(2), c.coolant ? 0 : 1) << c.reason;
    }
}

// A run that ended while its pause was open (a stop, a signal) gets nothing
// back at the pause's end.
TEST_F(OutputServices, AfterTheRunHasEndedThePauseBringsNothingBack) {
    gInterp.ProgramRunning = -1;
    SpindleAndCoolant(1, 1);
    SaveRestoreOutputs(0);
    // Ends the run between the save and the resume. The resume has to send no command at all, or
    // the spindle would start again after a stop.
    gInterp.ProgramRunning = 0;
    const size_t paused = OutputCommands().size();
    SaveRestoreOutputs(1);
    EXPECT_EQ(OutputCommands().size(), paused);
    EXPECT_EQ(gMachine.SpindleState, 0);
    EXPECT_EQ(gMachine.CoolantState, 0);
    EXPECT_EQ(board.Machine().Output(1), 1);  // inverted: 1 is off
    EXPECT_EQ(board.Machine().Output(2), 1);
}

TEST_F(OutputServices, AllOutputsOffSwitchesOneToEightInOrderWaitingEachOffDelayOfARun) {
    MachineState& m = gMachine;
    // Everything is on first, because an output that is already off causes no wait. The run flag
    // is set later, so the on delays play no part.
    for (int16_t n = 1; n <= 8; ++n) NewIsControl(n, 1);
    m.SpindleState = 1;
    m.SpindleSpeed = 9000;
    m.RunSpindleState = 1;
    m.CoolantState = m.VacuumState = m.Aux1State = m.Aux2State = m.ChuckState = m.Aux3State = m.Aux4State = 1;
    m.SpindleButtonCaption = "ON";
    gParams.DelayOff[2] = 0.5f;
    gParams.DelayOff[5] = 0.25f;
    gMachine.OutputState[5] = 0;  // already off: no wait for it
    gParams.DelayOff[7] = 0.25f;
    gInterp.ProgramRunning = -1;
    const size_t before = OutputCommands().size();
    const double start = clock.Elapsed();

    AllOutputsOff();

    const auto cmds = OutputCommands();
    // Output 5 gets its command although its state was already off: an unchanged state saves the
    // wait but not the command.
    EXPECT_EQ(std::vector<std::string>(cmds.begin() + before, cmds.end()),
              (std::vector<std::string>{"C1,1", "C2,1", "C3,1", "C4,1", "C5,1", "C6,1", "C7,1", "C8,1"}));
    // 0.5 for output 2 and 0.25 for output 7 make 0.75. The 0.25 of output 5, which was already
    // off, would bring it to 1.0 and over the upper limit.
    EXPECT_GE(clock.Elapsed() - start, 0.75);
    EXPECT_LT(clock.Elapsed() - start, 0.95);
    for (int16_t n = 1; n <= 8; ++n) EXPECT_EQ(board.Machine().Output(n), 1) << n;
    for (int16_t s : {m.SpindleState, m.RunSpindleState, m.CoolantState, m.VacuumState, m.Aux1State, m.Aux2State,
                      m.ChuckState, m.Aux3State, m.Aux4State})
        EXPECT_EQ(s, 0);
    EXPECT_EQ(m.SpindleSpeed, 0);
    EXPECT_EQ(m.SpindleButtonCaption, "OFF");

    // Outside machine mode only the role words are cleared.
    gDisplay.MachineMode = 0;
    m.CoolantState = 1;
    // Counts every command to the board, not just those for outputs, so nothing at all may be
    // sent.
    const size_t sent = board.Commands().size();
    AllOutputsOff();
    EXPECT_EQ(board.Commands().size(), sent);
    EXPECT_EQ(m.CoolantState, 0);
}

TEST_F(OutputServices, PauseLeavesATorchAloneAndSwitchesNothingInGraphicMode) {
    gParams.MachineType = "torch";
    gMachine.SpindleState = 1;
    gMachine.CoolantState = 1;
    // On a torch table the coolant's output carries the torch, and the pause must neither switch
    // it nor clear its state.
    SaveRestoreOutputs(0);
    EXPECT_EQ(gMachine.CoolantState, 1);
    for (const auto& c : OutputCommands()) EXPECT_NE(c.substr(0, 3), "C2,") << c;

    // A fresh machine for the second half. The commands are counted after this, so those of the
    // torch pause do not matter.
    board.Machine() = sim::Qb710Machine{};
    const size_t before = board.Commands().size();
    gDisplay.MachineMode = 0;
    gDisplay.GraphicsMode = 1;
    gMachine.SpindleState = 2;
    SaveRestoreOutputs(0);
    // The spindle's state is still saved in graphic mode, but it stays at 2 because nothing was
    // switched off.
    EXPECT_EQ(gMachine.SavedOutputs[1], 2);
    EXPECT_EQ(gMachine.SpindleState, 2);
    SaveRestoreOutputs(1);
    EXPECT_EQ(board.Commands().size(), before);
}

TEST_F(OutputServices, CancelAtTheSpeedQuestionEndsTheRunAndCountsTheWait) {
    gParams.SpindleSpeedPause = 1;
    gInterp.ProgramRunning = -1;
    // Cancel has to put X back to its last value, so the two differ: 5 must become 2.
    gInterp.XParam = 5;
    gInterp.LastXParam = 2;
    gMachine.SpindleState = 1;
    gMachine.SpindleButtonCaption = "OFF";
    // The answer is set before the call because the question comes up inside SpindleOn.
    dialogs.Answer(vbCancel);
    SpindleOn();
    // Stops the test here if no question came, as the lines below read the first message.
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].text, "Set spindle motor speed.");
    EXPECT_EQ(dialogs.Messages()[0].title, "Quarvik Pro");
    EXPECT_EQ(dialogs.Messages()[0].style, vbOKCancel);
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    EXPECT_FLOAT_EQ(gInterp.XParam, 2);
    // The time the question stood open is counted as time spent waiting for the operator.
    EXPECT_GT(gInterp.WaitForUserTime, 0);
    EXPECT_EQ(gMachine.SpindleButtonCaption, "OFF");  // the caption keeps its text

    // OK goes on; no question with a serial drive selected.
    gInterp.ProgramRunning = -1;
    dialogs.Answer(vbOK);
    SpindleOn();
    EXPECT_EQ(gInterp.ProgramRunning, -1);
    EXPECT_EQ(gMachine.SpindleButtonCaption, "ON");
    gParams.BrisanoSelected = 1;
    SpindleOn();
    // Still two messages in all: the third start added none.
    EXPECT_EQ(dialogs.Messages().size(), 2u);
}

// Cancel at the speed question of the resume after a pause ends the run,
// which switches every output off: the coolant stays off with the spindle.
TEST_F(OutputServices, CancelAtTheSpeedQuestionOfTheResumeLeavesTheCoolantOff) {
    gParams.SpindleSpeedPause = 1;
    gInterp.ProgramRunning = -1;
    gMachine.SpindleState = 1;
    // The first start asks the question as well, and OK lets the spindle run so that there is
    // something to pause.
    dialogs.Answer(vbOK);
    SpindleOn();
    gMachine.CoolantState = 1;
    NewIsControl(2, 1);
    ASSERT_EQ(board.Machine().Output(1), 0);
    ASSERT_EQ(board.Machine().Output(2), 0);
    SaveRestoreOutputs(0);

    // The cancel falls in the middle of the resume, after the spindle's question and before the
    // coolant's turn. The saved coolant must then not be switched on, though the run was still
    // going when the resume began.
    dialogs.Answer(vbCancel);
    SaveRestoreOutputs(1);

    EXPECT_EQ(gInterp.ProgramRunning, 0);
    EXPECT_EQ(board.Machine().Output(1), 1);
    EXPECT_EQ(board.Machine().Output(2), 1) << "the coolant came back on after the run ended";
    EXPECT_EQ(gMachine.CoolantState, 0);
    // State 0 here and level 1 at the board both mean off.
    EXPECT_EQ(gMachine.OutputState[2], 0);
    EXPECT_EQ(Tip(kCoolantButton), "Coolant is OFF");
}

// A serial drive chosen for the spindle whose link is down cannot start it.
// During a run the run ends before anything is switched on, for every road
// the start comes by; outside a run the operator is told and the outputs
// switch as asked.
TEST_F(OutputServices, ASelectedDriveThatIsDownEndsTheRunInsteadOfStartingTheOutputs) {
    const std::string kDown = "The serial spindle drive is not connected: the spindle was not started.";
    // The two drives are selected with different values, 1 and -1, and both must count as
    // selected.
    const struct {
        const char* drive;
        int16_t brisano, teco;
    } drives[] = {{"Brisano", 1, 0}, {"TECO", 0, -1}};
    const struct {
        const char* road;
        // Run after the inner loop has reset the globals, so what a road sets, such as Axis4Type,
        // holds for its own pass.
        std::function<void()> start;
    } roads[] = {
        {"M03 (SpindleOn)",
         [] {
             gMachine.SpindleState = 1;
             SpindleOn();
         }},
        {"M04 with the A axis as spindle",
         [] {
             gParams.Axis4Type = 2;
             gMachine.SpindleState = 2;
             SpindleOn();
         }},
        {"the resume after a pause, coolant saved too",
         [] {
             // The saved states are filled in by hand instead of by a pause, which would add its
             // own switching to the commands.
             gMachine.SavedOutputs[0] = 1;
             gMachine.SavedOutputs[1] = 1;
             SaveRestoreOutputs(1);
         }},
    };
    for (const auto& d : drives) {
        for (const auto& r : roads) {
            SCOPED_TRACE(std::string(d.drive) + ", " + r.road);
            // Each pass starts from a fresh machine, a going run and no messages, because the pass
            // before it ended its run.
            board.Machine() = sim::Qb710Machine{};
            gParams.Axis4Type = 0;
            gParams.BrisanoSelected = d.brisano;
            gParams.TecoSelected = d.teco;
            gMachine.BrisanoConnected = -1;  // a connect that failed
            gMachine.TecoConnected = 0;
            gMachine.SpindleButtonCaption = "OFF";
            gInterp.ProgramRunning = -1;
            dialogs.Clear();
            const size_t before = OutputCommands().size();

            r.start();

            EXPECT_EQ(gInterp.ProgramRunning, 0);
            ASSERT_EQ(dialogs.Messages().size(), 1u);
            // rfind from position 0 tests the beginning only, so the message may go on after this
            // sentence.
            EXPECT_EQ(dialogs.Messages()[0].text.rfind(kDown, 0), 0u) << dialogs.Messages()[0].text;
            const auto cmds = OutputCommands();
            // The whole list must match, so even a brief switching on before the run ended would
            // show as an extra entry.
            EXPECT_EQ(std::vector<std::string>(cmds.begin() + before, cmds.end()), AllOffCommands())
                << "only the run's end switched anything";
            for (int16_t n = 1; n <= 8; ++n) EXPECT_EQ(board.Machine().Output(n), 1) << n;
            EXPECT_EQ(gMachine.CoolantState, 0);
            EXPECT_EQ(gMachine.SpindleState, 0);
            EXPECT_EQ(gMachine.SpindleButtonCaption, "OFF");
        }

        // Outside a run: told, and the spindle's outputs switch.
        SCOPED_TRACE(std::string(d.drive) + ", no run");
        // Axis4Type is 0 here, as the last road does not change it, so the start below works on
        // the spindle's own outputs.
        gInterp.ProgramRunning = 0;
        dialogs.Clear();
        const size_t before = OutputCommands().size();
        gMachine.SpindleState = 2;
        SetSpindleState(2);
        ASSERT_EQ(dialogs.Messages().size(), 1u);
        EXPECT_EQ(dialogs.Messages()[0].text.rfind(kDown, 0), 0u);
        const auto cmds = OutputCommands();
        // Reverse: output 1 goes off first, then output 5 comes on with level 0.
        EXPECT_EQ(std::vector<std::string>(cmds.begin() + before, cmds.end()),
                  (std::vector<std::string>{"C1,1", "C5,0"}));
        // A stop tells nothing.
        dialogs.Clear();
        // A stop does not need the drive, so it must go through without a message and put output 5
        // back to its off level.
        SetSpindleState(0);
        EXPECT_TRUE(dialogs.Messages().empty());
        EXPECT_EQ(board.Machine().Output(5), 1);
    }
}

}  // namespace
}  // namespace qv::test
