#include "app/mainwin/run_commands.h"

#include <string>

#include "app/config/run_statistics.h"
#include "app/config/state.h"
#include "app/display/main_controls.h"
#include "app/display/state.h"
#include "app/display/status_bar.h"
#include "app/display/view.h"
#include "app/interp/check_mode.h"
#include "app/interp/simulation.h"
#include "app/interp/run_from_line.h"
#include "app/interp/run_loop.h"
#include "app/interp/run_prompts.h"
#include "app/interp/state.h"
#include "app/interp/stopped_block.h"
#include "app/interp/subroutines.h"
#include "app/link/command_channel.h"
#include "app/link/controller_startup.h"
#include "app/link/block_place.h"
#include "app/link/held_move.h"
#include "app/link/last_move.h"
#include "app/link/linear_move.h"
#include "app/link/run_control.h"
#include "app/link/state.h"
#include "app/link/stopping_keys.h"
#include "app/link/tool_position.h"
#include "app/machine/spindle.h"
#include "app/machine/state.h"
#include "app/mainwin/state.h"
#include "app/mainwin/view.h"
#include "app/program/program_store.h"
#include "app/program/run_state.h"
#include "app/screen.h"
#include "app/vb/vb.h"
#include "app/wizards/wizard_windows.h"
#include "platform/clock.h"
#include "platform/paths.h"

namespace qv {

namespace {

constexpr const char* kCncMode = "STATUS: CNC Mode";
constexpr const char* kNoLinesLeft = "No Lines left to execute.";
constexpr const char* kOffPath =
    "The tool no longer stands on the path the run stopped on: Continue cannot tell which block to go on "
    "from. Nothing was moved. Start the program again with Auto Run or Step.";
constexpr const char* kInCycle =
    "The tool stands inside a canned cycle: Continue cannot finish a cycle from part of the way through. "
    "Nothing was moved. Start the program again with Auto Run or Step.";
constexpr const char* kArcNotSent =
    "The tool stands on an arc whose later moves were never sent to the board: Continue cannot tell how the "
    "arc goes on. Nothing was moved. Start the program again with Auto Run or Step.";
constexpr const char* kOtherStore =
    "The program has gone into or out of a subroutine or file since the block the tool stands on: Continue "
    "cannot tell where to go on from. Nothing was moved. Start the program again with Auto Run or Step.";

// Why Continue cannot go on, in the operator's words.
const char* WhyUnknown(StoppedBlock::Unknown why) {
    switch (why) {
        case StoppedBlock::Unknown::InCycle: return kInCycle;
        case StoppedBlock::Unknown::ArcNotSent: return kArcNotSent;
        case StoppedBlock::Unknown::OtherStore: return kOtherStore;
        case StoppedBlock::Unknown::OffPath: break;
    }
    return kOffPath;
}
constexpr const char* kSpindleCaution =
    "Automatic Spindle Controller is active.  Spindle may start and stop without further warning.\r\n\r\n"
    "Would you like to continue?\r\n";

bool MachineMode() { return gDisplay.MachineMode == 1; }
bool GraphicMode() { return gDisplay.GraphicsMode == 1; }

// Run clock, operator time, estimate and the statistics start afresh.
void StartRunClock() {
    const double now = GetClock().SecondsSinceMidnight();
    const vb::Checked<int32_t> seconds = vb::CLng(now);
    gConfig.RunStartTime = seconds.ok() ? seconds.value : 0;
    gInterp.WaitForUserTime = 0;
    gInterp.EstRunTime = 0;
    InitRunTimes();
}

// The move words a run starts with: the key of a drawn run, the result of a
// machine run and the stop word.
void ClearMoveWords() {
    if (GraphicMode()) gMotion.MoveKeyCode = 0;
    if (MachineMode()) gMotion.MoveResult = 0;
    gMotion.MoveStop = 0;
}

void ShowUnits() { gDisplay.lblUnitStat = vb::UCase(gParams.Units) == "I" ? "IN" : "mm"; }

// The progress bar over the status bar, one step a line, ending where panel
// 2 ends so that the tool line stays in view; hidden for a program of fewer
// than two lines.
void ShowProgressBar() {
    DisplayState::ProgressBar& bar = gDisplay.ProgressBar1;
    bar.AtPanel2End = -1;
    bar.Min = 1;
    bar.Value = 1;
    bar.Max = gInterp.ProgLineCount;
    bar.Visible = gInterp.ProgLineCount < 2 ? 0 : -1;
    gScreen.display->DisplayChanged();
}

bool RunFromFirstLine() { return Menu(MenuId::mnuRunFromFirstLine).Checked != 0; }

// A command that runs nothing leaves the window ready: no run flag, no
// answer of the run-from-line dialog left for the next command, the run
// button ready and the controls enabled.
void EndWithoutRun(int16_t reload) {
    gInterp.ProgramRunning = 0;
    gMainWin.Tag.clear();
    CleanUp(reload);
}

bool SerialSpindleInUse() {
    return gParams.BrisanoSelected == 1 || (gParams.TecoSelected != 0 && gMachine.TecoConnected != 0);
}

// The caution before a machine run with a serial spindle drive; its time
// counts as waiting for the operator. True to go on.
bool SpindleCautionAccepted() {
    if (!MachineMode() || !SerialSpindleInUse()) return true;
    Clock& clock = GetClock();
    const double start = clock.MonotonicSeconds();
    int answer = 0;
    {
        // OK starts the run.
        const MachineAsks startsTheRun;
        answer = MsgBox(kSpindleCaution, vbOKCancel, "Caution");
    }
    gInterp.WaitForUserTime += static_cast<float>(clock.MonotonicSeconds() - start);
    return answer == vbOK;
}

// Where the run goes on after, once the stopped block is finished: the last
// block carried out in full; none when nothing was noted.
const BlockPlace* GoesOnAfter(const StoppedBlock& stopped) {
    if (stopped.after != nullptr) return stopped.after.get();
    return stopped.noted ? stopped.block.Place.get() : nullptr;
}

// The spindle the program had asked for at `place`; without a place, the
// last it asked for.
int16_t ProgramSpindleAt(const BlockPlace* place) {
    return place != nullptr ? place->Spindle : gMachine.SavedSpindleState;
}

// A tool change stopped before it was made is read again first and goes on:
// it takes the spindle down for what it still owes and brings back what it
// found after it. (Read again once made, it does nothing.)
bool ToolChangeReadAgain(const StoppedBlock& stopped) {
    const ContourMove& block = stopped.block;
    return stopped.noted && block.Own && block.Place != nullptr && block.Place->ReadAgain &&
           gParams.ToolChangePause != 0 && gMachine.UnfinishedChange.Set;
}

// The spindle as the program had it (the stop switched it off): started
// through its speed prompt when the program had it running, switched off
// when it had it off. Before a tool change read again it is only noted for
// that change to bring back, not started only to be stopped again.
void SpindleAsTheProgramHad(int16_t spindle, bool changeNext) {
    MachineState& m = gMachine;
    m.SavedSpindleState = spindle;
    if (spindle > 0) {
        m.SpindleState = spindle;
        if (!changeNext) SpindleOn();
        return;
    }
    if (m.SpindleState != 0) SpindleOff();
}

void RunFrom(int16_t resume) {
    int16_t r = resume;
    RunProgram(r);
}

void RunFromChosenLine() {
    gMainWin.Tag.clear();
    RunProgramFromLine(gMainWin.ChosenLine);
}

}  // namespace

void mnuRunAutoRun_Click() {
    const Simulating simulating;
    StartRunClock();
    if (EnsureProgramInMemory("to Run!")) {
        // A toolbar start has set the run flag already.
        if (gInterp.ProgramRunning != 0) EndWithoutRun(0);
        return;
    }
    PumpEvents();
    if (!RunFromFirstLine()) {
        ShowRunFromLine();
        if (gMainWin.Tag == "CANCEL") {
            EndWithoutRun(0);
            PumpEvents();
            return;
        }
    }
    ShowProgressBar();
    ShowUnits();
    ClearMoveWords();
    checkmode();
    if (gInterp.CheckMode == 1) {
        EndWithoutRun(0);
        return;
    }
    SetStatusText(2, kCncMode);
    ChangeIcon(2);
    DisableMainControls();
    gInterp.SingleStep = 0;
    gInterp.ProgramRunning = -1;
    JogOff();

    const bool ok = SpindleCautionAccepted();
    if (ok && gMainWin.Tag == "USER") {
        RunFromChosenLine();
    } else if (!ok || gMainWin.Tag == "CANCEL") {
        EndWithoutRun(0);
    } else {
        RunFrom(0);
    }
    PumpEvents();
    ChangeIcon(1);
    ForgetStop();
    EnableMainControls();
}

void mnuRunStep_Click() {
    const Simulating simulating;
    if (EnsureProgramInMemory("to Run!")) return;
    StartRunClock();
    SetStatusText(2, kCncMode);
    ClearMoveWords();
    checkmode();
    if (gInterp.CheckMode == 1) {
        EndWithoutRun(0);
        return;
    }
    if (!RunFromFirstLine()) ShowRunFromLine();
    JogOff();
    gInterp.SingleStep = 1;
    gInterp.ProgramRunning = -1;
    ChangeIcon(2);
    SetStatusText(2, kCncMode);
    DisableMainControls();
    ShowUnits();
    gConfig.FilePathBuf = gInterp.CncFilePath;

    if (gMainWin.Tag == "USER") {
        RunFromChosenLine();
    } else if (gMainWin.Tag == "CANCEL") {
        EndWithoutRun(-1);
    } else {
        RunFrom(0);
    }
    // A run refused before it started (its questions, its working copy, the
    // board's position) has no end to give the window back: without this the
    // controls, Continue among them, would stay disabled.
    if (RunShownAsRunning()) CleanUp(0);
    ForgetStop();
    SetStatusText(2, "STATUS: Idle");
}

void mnuRunCont_Click() {
    // Every question of the run going on is the machine's.
    const MachineAsks run;
    InterpState& s = gInterp;
    const Simulating simulating;
    if (EnsureProgramInMemory("to Continue!")) return;
    // The program's end was carried out: the lines after its M02 are none
    // of the run's (a subroutine there would run without its call).
    if (s.RunWentToItsEnd != 0) {
        MsgBox(kNoLinesLeft, vbOKOnly, kSystemMessage);
        return;
    }
    if (ContinueRefused()) return;
    // Which block the tool stands on, and what is left of it, is told by
    // where the board stands: after a move given up on its counters are read
    // and believed first, and while it does not answer nothing moves.
    if (!ConfirmPositionBeforeMove()) return;
    // Found in the units now: the block's own units come back only once
    // nothing is left to refuse Continue, so that a refused Continue leaves
    // the units typed since the stop, and every length with them.
    StoppedBlock stopped = MachineMode() ? FindStoppedBlock() : FindSimulatedStoppedBlock();
    if (!stopped.known) {
        MsgBox(WhyUnknown(stopped.why), vbExclamation + vbOKOnly, kSystemMessage);
        return;
    }
    // The run goes on after the last block carried out in full.
    const BlockPlace* after = GoesOnAfter(stopped);
    const int32_t line = after != nullptr ? after->decoder.CurLine : s.CurLine;
    // No run since start-up (in Machine mode: none of the machine's, whatever
    // was simulated since) has left anything to go on with: Continue would
    // start the program afresh, past Auto Run's questions.
    const bool noRun = after == nullptr && s.CurLine == 0;
    if (noRun || (line >= s.ProgLineCount && stopped.rest.empty())) {
        MsgBox(kNoLinesLeft, vbOKOnly, kSystemMessage);
        return;
    }
    ClearMoveWords();
    s.SingleStep = 0;
    JogOff();
    s.ProgramRunning = -1;
    // The completing move below already drives the machine: the window is
    // shown running from here, so that Stop reaches it and no second command
    // starts meanwhile.
    ChangeIcon(2);
    DisableMainControls();
    checkmode();
    if (s.CheckMode == 1) {
        EndWithoutRun(0);
        return;
    }
    int16_t answer = 0;
    WarnUntestedProgram(answer);
    if (answer == 2) {
        StopRun();
        EndWithoutRun(0);
        return;
    }
    // A simulation's noted place brings back its own units as it is put back.
    if (stopped.noted && MachineMode()) stopped = FindStoppedBlockInItsUnits();
    // The spindle the program had at the first block not carried out: the
    // stopped block's while its rest is cut, then the one the run goes on
    // with.
    const bool finishing = !stopped.rest.empty();
    const int16_t goingOn = ProgramSpindleAt(GoesOnAfter(stopped));
    const int16_t spindle = finishing ? ProgramSpindleAt(stopped.block.Place.get()) : goingOn;
    SpindleAsTheProgramHad(spindle, ToolChangeReadAgain(stopped));
    if (stopped.noted) {
        FinishStoppedBlock(stopped);
        // The block runs again from its own words, not from where it left
        // the tool.
        if (stopped.block.Own || stopped.again) s.ResumeWordsPutBack = -1;
        if (finishing && goingOn != spindle && s.ProgramRunning != 0) SpindleAsTheProgramHad(goingOn, false);
    } else {
        RunMoveStep(gMotion.DiagMoveStatus);
    }

    if (s.ProgramRunning != 0) {
        const bool programEnded = vb::UCase(s.CurrentBlock.substr(0, 1)) == "M" && s.MCode == 2;
        if (s.CurLine <= s.ProgLineCount && !programEnded) {
            RunFrom(1);
        } else {
            MsgBox(kNoLinesLeft, vbOKOnly, kSystemMessage);
            EndWithoutRun(0);
        }
    } else {
        ApplyMachineParams();
    }
    EnableMainControls();
    ChangeIcon(1);
    ForgetStop();
}

void mnuRunFromFirstLine_Click() {
    MenuItemState& item = Menu(MenuId::mnuRunFromFirstLine);
    item.Checked = item.Checked != 0 ? 0 : -1;
    gScreen.shell->MainWindowChanged();
}

void mnuRunCheckSyntax_Click() {
    gDisplay.mnuRunCheckSyntax = gDisplay.mnuRunCheckSyntax != 0 ? 0 : -1;
    gScreen.display->DisplayChanged();
}

void mnuRunEngrvTxt_Click() { ShowEngrave(); }

void ToggleRunStop() {
    if (!RunShownAsRunning()) {
        // A machine command that holds the run flag (a retract, a homing) is
        // not a program run that can be joined.
        if (gInterp.ProgramRunning != 0) return;
        Menu(MenuId::mnuViewStatusBar).Checked = 0;
        gInterp.SingleStep = 0;
        JogOff();
        gInterp.ProgramRunning = -1;
        mnuRunAutoRun_Click();
        return;
    }
    ChangeIcon(1);
    Menu(MenuId::mnuViewStatusBar).Checked = -1;
    gInterp.ProgramRunning = 0;
    // Stopped by the operator, as the pause dialog's Stop: the run's end
    // reports it as stopped and its log says its times may not be accurate.
    gInterp.gProgramCancelled = -1;
    DropHeldMove();
    // An older card has made the move it was given by the time the click is
    // handled, and is given no other: the run's end is its stop, which
    // settles as the QB710's stop does.
    if (MachineMode() && !ControllerIsQB710()) StopWentOut();
    // During a run the editor shows the line window; the run's working copy
    // gives it the program back. Any other file is the operator's own, whose
    // unsaved changes the editor holds (also one named like the working copy).
    if (IsWorkingCopy(gInterp.CncFilePath)) gScreen.editor->SetTextFromFile(ResolveFolders(gInterp.CncFilePath));
    gScreen.shell->MainWindowChanged();
}

}  // namespace qv
