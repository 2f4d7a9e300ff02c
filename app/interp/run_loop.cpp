#include "app/interp/run_loop.h"

#include <memory>
#include <optional>
#include <string>

#include "app/config/run_statistics.h"
#include "app/config/state.h"
#include "app/display/line_highlight.h"
#include "app/display/modal_status.h"
#include "app/display/resize.h"
#include "app/display/state.h"
#include "app/hooks.h"
#include "app/interp/block_decoder.h"
#include "app/interp/block_tokenizer.h"
#include "app/interp/line_numbering.h"
#include "app/interp/pause_dialog.h"
#include "app/interp/run_prompts.h"
#include "app/interp/state.h"
#include "app/interp/stopped_block.h"
#include "app/interp/subroutines.h"
#include "app/link/accumulated_errors.h"
#include "app/link/block_place.h"
#include "app/link/command_channel.h"
#include "app/link/contour_buffer.h"
#include "app/link/controller_startup.h"
#include "app/link/last_move.h"
#include "app/link/move_watch.h"
#include "app/link/run_control.h"
#include "app/link/shown_block.h"
#include "app/link/state.h"
#include "app/link/stopping_keys.h"
#include "app/link/tool_position.h"
#include "app/machine/state.h"
#include "app/machine/stop_spindle_before_run.h"
#include "app/mainwin/state.h"
#include "app/mainwin/view.h"
#include "app/program/editor_selection.h"
#include "app/program/program_store.h"
#include "app/program/run_state.h"
#include "app/screen.h"
#include "app/vb/vb.h"
#include "platform/clock.h"
#include "platform/paths.h"

namespace qv {

namespace {

bool MachineMode() { return gDisplay.MachineMode == 1; }
bool QB710LinkOpen() { return MachineMode() && gLink.QB710InUse != 0; }
bool Running() { return gInterp.ProgramRunning != 0 && !gMainWin.QuitRequested; }

// Nothing of an earlier run is left for Continue, or for a tool change made
// again, to go on from: its noted moves and places, and the note of a tool
// change it left unfinished.
void ForgetTheLastRun() {
    ForgetContourMoves();
    gMachine.UnfinishedChange = {};
}

// The checks of a fresh start. False when the run does not start.
bool FreshStart() {
    InterpState& s = gInterp;
    if (s.ProgLineCount < 1) {
        MsgBox("No program in memory! You must load or enter a program first!", vbExclamation + vbOKOnly,
               kSystemMessage);
        s.ProgramRunning = 0;
        return false;
    }
    if (gParams.ReturnToStartPrompt != 0) PromptReturnToStart();
    if (s.ProgramRunning == 0) {
        StopRun();
        return false;
    }
    if (MachineMode()) {
        int16_t answer = 0;
        WarnUntestedProgram(answer);
        if (answer == 2) {
            StopRun();
            return false;
        }
    }
    // The run really starts: only now is the stopped run's place forgotten.
    // A start refused at its questions leaves Continue going on from it.
    s.CurLine = 0;
    StartCallsAndChains();
    ForgetTheLastRun();
    s.CycleFirstPass = 0;
    // A program starts in rapid mode whatever the last run left: a canned
    // cycle or a feed carried over would drill or cut where the first
    // G-less block only positions. Continue keeps the stopped run's mode.
    s.ModalMotionCode = 0;
    if (MachineMode()) {
        StopSpindleBeforeRun(gParams.HomeSpeedPotSteps);
        gMachine.SpindleSpeed = 0;
    }
    // The program has asked for no spindle yet.
    gMachine.SavedSpindleState = 0;
    return true;
}

// Before the first line: the arc words cleared, the shield checked, in
// machine mode the controller readied and the block words set to where the
// tool stands, and the run log's header written.
void PrepareWords() {
    InterpState& s = gInterp;
    s.IParam = s.JParam = s.KParam = s.RParam = 0;
    if (ControllerIsQB710()) CheckSafetyShield();
    const bool wordsPutBack = s.ResumeWordsPutBack != 0;
    s.ResumeWordsPutBack = 0;
    if (MachineMode()) {
        SendUCommand(15);
        // Block words are program coordinates: the machine position plus the
        // work offsets, so that a first block's missing or incremental words
        // start from where the tool really is.
        if (!wordsPutBack) {
            s.XParam = gLink.mxpos + gLink.XOffset;
            s.YParam = gLink.mypos + gLink.YOffset;
            s.ZParam = gLink.mzpos + gLink.ZOffset;
            s.AParam = gLink.mapos + gLink.AOffset;
        }
    }
    WriteRunLogHeader(s.RunLogName);
}

void ShowRepeatPass() {
    gDisplay.lblLoopStat = RepeatPassText(gInterp.BlockRepeatCount, gInterp.BlockRepeatTotal);
}

bool StepPauseBefore(std::string_view line) {
    const InterpState& s = gInterp;
    if (s.SingleStep != 1 || s.CurLine < 2) return false;
    return !(s.KeyPauseOption2 != 0 && !line.empty() && line[0] == '/');
}

// The line's time to the tool, the operator's share to code 101.
// Only a machine run keeps these times: a line begun in any other mode has
// not read the clock and is not booked.
void BookLineTime(bool timed, double lineStart, float waitedBefore) {
    if (!timed || !MachineMode()) return;
    const double now = GetClock().SecondsSinceMidnight();
    // A line across midnight (the clock went back) is not counted.
    if (!(now > lineStart)) return;
    const float elapsed = static_cast<float>(now - lineStart);
    const float waited = gInterp.WaitForUserTime - waitedBefore;
    const std::string code = vb::UCase(gInterp.CurrentBlock.substr(0, 3));
    if (code == "M00" || code == "M01" || code == "M66") {
        AddRunTime(kRunCodeUserWait, elapsed);
    } else if (code == "M06") {
        AddRunTime(kRunCodeToolChange, elapsed);
    } else if (waited > 0 && waited < elapsed) {
        AddRunTime(gMachine.CurrentTool, elapsed - waited);
        AddRunTime(kRunCodeUserWait, waited);
    } else {
        AddRunTime(gMachine.CurrentTool, elapsed);
    }
}

enum class LoopEnd { Finished, Stopped, MoveStopped };

// Where the loop stood once it had carried out a block in full: the line,
// and the passes left of that line's L word.
struct LineDone {
    int32_t line = 0;
    int32_t passes = 0;
};

// The run was stopped before it carried out the line it had gone on to (or
// the next pass of the line's L word): in its step pause, by a key or a
// button let in while the line was shown, or as the decoder read it. None
// of the line is done, and Continue goes on with it, after the last block
// carried out in full. A run that notes each block's place (`notes`) has
// noted that block already; a simulation, which notes none, notes it now:
// what a block reads of the decoder is as that block left it, the loop's
// line and passes apart.
void NoteStoppedBeforeLine(const LineDone& done, bool notes) {
    if (notes) return;
    auto place = std::make_shared<BlockPlace>(*PlaceNow());
    place->decoder.CurLine = done.line;
    place->decoder.BlockRepeatCount = done.passes;
    NoteBlockCarriedOut(place);
}

// M02, written or reached past the last line, is the only way a run gets to
// its end; any other way out of the loop stopped it early.
LoopEnd EndOfLoop() { return gInterp.MCode == 2 ? LoopEnd::Finished : LoopEnd::Stopped; }

// One pass per executed line while the run goes on.
LoopEnd RunLines() {
    InterpState& s = gInterp;
    Clock& clock = GetClock();
    // Only a machine run's Continue goes on from the notes of where it
    // stands: elsewhere each block's place would be copied for nothing.
    const bool notes = MachineMode();
    while (Running()) {
        const bool timed = MachineMode();
        const double lineStart = timed ? clock.SecondsSinceMidnight() : 0;
        const float waitedBefore = s.WaitForUserTime;
        const LineDone done{s.CurLine, s.BlockRepeatCount};
        if (s.BlockRepeatCount > 0) {
            --s.BlockRepeatCount;
            ShowRepeatPass();
        }
        if (s.BlockRepeatCount == 0) ++s.CurLine;
        if (s.MCode == 2) break;
        if (s.CurLine > s.ProgLineCount) {
            s.CurrentBlock = "m02";
            DecodeNC();
            break;
        }
        if (s.CurLine == 1) s.HighlightPending = -1;
        const std::string_view line = s.ProgLines[s.CurLine];
        if (!line.empty()) {
            if (s.EngraveRunning == 0) {
                HighLightLine();
                AdvanceProgressBar();
            }
            UpdateModeDisplay();
            if (StepPauseBefore(line)) {
                // The lines stepped so far are done on the machine before
                // the pause offers the next one: none waits in an open
                // contour buffer, which only a later block would close.
                EndOpenContour();
                if (Running()) ShowKeyPause();
            }
            // Stopped in the pause, or by a key or a button let in while the
            // line was shown: the line is not carried out (its M code could
            // switch the spindle on again).
            if (!Running()) {
                NoteStoppedBeforeLine(done, notes);
                break;
            }
            if (ControllerIsQB710()) CheckSafetyShield();
            s.CurrentBlock.assign(line);
            if (gDisplay.mnuRunCheckSyntax != 0 && vb::UCase(s.CurrentBlock.substr(0, 3)) != "M25") {
                CheckBlockSyntax(s.CurrentBlock);
                if (!Running()) {
                    NoteStoppedBeforeLine(done, notes);
                    break;
                }
            }
            const int32_t errorsBefore = gConfig.ErrorsReported;
            DecodeNC();
            if (s.BlockGivenUp != 0) NoteStoppedBeforeLine(done, notes);
            // The block read: the moves it sent ahead of the tool keep where
            // the decoder stands now, for a stop to put it back there.
            PlaceNotedMoves();
            if (s.CurLine == s.ProgLineCount && gLink.ContourActive != 0) {
                s.CurrentBlock = "m02";
                DecodeNC();
            }
            clock.PumpEvents();
            if (gMotion.MoveStop != 0) {
                gMotion.MoveStop = 0;
                StopRun();
                return LoopEnd::MoveStopped;
            }
            // A block that failed half-way (its error reported, wherever it
            // arose) must not be followed by the next cut.
            if (MachineMode() && gConfig.ErrorsReported != errorsBefore && s.ProgramRunning != 0) StopRun();
            // Carried out in full (its dwell waited, its box answered with
            // Continue, its outputs switched): a later stop's Continue goes
            // on after it and does not do it again.
            if (notes && Running()) NoteBlockCarriedOut();
        }
        BookLineTime(timed, lineStart, waitedBefore);
    }
    return EndOfLoop();
}

void ShowEndReport(bool machineRun) {
    // The program is ending: nobody may be there to close the box, and it
    // would hold the end up.
    if (gMainWin.QuitRequested) return;
    const InterpState& s = gInterp;
    // A stopped run did not reach its end: the box must not say it did.
    const std::string head = s.gProgramCancelled != 0 ? "Program stopped.\r\n\r\n" : "End of Program.\r\n\r\n";
    if (machineRun) {
        const int32_t elapsed = gConfig.RunEndTime - gConfig.RunStartTime;
        std::string text = head + "Elapsed Time:  " + FormatElapsedTime(elapsed);
        if (s.WaitForUserTime > 0 && s.WaitForUserTime < elapsed) {
            const vb::Checked<int32_t> machining = vb::CLng(elapsed - s.WaitForUserTime);
            const vb::Checked<int32_t> waited = vb::CLng(s.WaitForUserTime);
            text += "\r\n\r\nMachining Time:  " + FormatElapsedTime(machining.value) +
                    "\r\nTime Waiting for User:  " + FormatElapsedTime(waited.value);
        }
        MsgBox(text, vbOKOnly, kSystemMessage);
        return;
    }
    if (s.EstRunTime > 0) {
        const vb::Checked<int32_t> estimate = vb::CLng(s.EstRunTime);
        if (!estimate.ok()) return;  // beyond any clock: no report
        MsgBox(head + "Estimated Running Time:  " + FormatElapsedTime(estimate.value), vbOKOnly, kSystemMessage);
    }
}

void WriteRunEnd() {
    int32_t end = static_cast<int32_t>(vb::RoundHalfEven(GetClock().SecondsSinceMidnight()));
    if (end < gConfig.RunStartTime) end += kSecondsPerDay;
    gConfig.RunEndTime = end;
    WriteRunLogFooter(gInterp.RunLogName);
}

// The operator's own program file, its names and its saved flag, in place
// of the run's working copy.
void TakeBackProgramNames(const std::string& path, int16_t saved) {
    InterpState& s = gInterp;
    s.CncFilePath = path;
    s.ProgSaved = saved;
    ExtractFilename(s.CncFilePath);
    s.ProgTitle = s.CncFileName;
}

// The run's end time and the footer of its run log. At an end the system
// asked for, the block stays open until the end has kept any unsaved text
// and noted where (CloseRunLogAtTheEnd).
void LogRunEnd() {
    if (gMainWin.SignalEndRequested) return;
    WriteRunEnd();
}

// The end of a run that was not stopped by a move. Only a run that went to
// its end has tested the program; one stopped early, by the operator, an
// error or a refused question, is reported and logged as stopped. A machine
// run ends as one also when its controller went off line during it (the
// program is in graphic mode by then).
void FinishRun(LoopEnd how, bool machineRun) {
    InterpState& s = gInterp;
    if (how != LoopEnd::Finished) s.gProgramCancelled = -1;
    // A run to its end leaves no block for Continue to go on from.
    if (s.gProgramCancelled == 0) {
        s.ProgramTested = 1;
        s.RunWentToItsEnd = -1;
        ForgetTheLastRun();
    }
    s.RunFirstMove = 1;
    if (s.EngraveRunning != 0) return;
    HighLightLine();
    if (s.ProgLineCount > 0 && s.InSubroutineFile == 0) FillProgressBar();
    CleanUp(-1);
    if (s.gProgramCancelled != 0) SelectEditorLine(EditorLineOfStoreLine(s.CurLine));
    s.BlockRepeatTotal = 0;
    if (machineRun) {
        StopRun();
        LogRunEnd();
    }
    ShowEndReport(machineRun);
    if (QB710LinkOpen()) SendAndGet("Q");
    ResetContourRecord();
    s.MCode = 0;
}

// A run from a chosen line really starts: only now does it leave the
// stopped run (its place, its noted moves), which a start refused on its
// way leaves to Continue. It goes on with what the stopped run left, as
// Continue would: its modes, units and variables, and the calls it was in
// as far as the chosen line lies in their subroutines. The passes left of
// the stopped block's L word are that block's: they would run the line
// before the chosen one again, once a pass.
void StartFromChosenLine(int32_t lineBefore) {
    gInterp.CurLine = lineBefore;
    gInterp.BlockRepeatCount = 0;
    StartCallsAtLine(lineBefore + 1);
    ForgetTheLastRun();
}

// Resume 0 starts afresh; else the run goes on after CurLine, or after
// `chosenLine` when one is given.
void Run(int16_t& Resume, const std::optional<int32_t>& chosenLine) {
    // Every question of the run is the machine's, its end report and the
    // boxes that follow a stop included.
    const MachineAsks run;
    InterpState& s = gInterp;
    if (MachineMode() && ControllerIsQB710() && gLink.QB710InUse == 0) {
        s.ProgramRunning = 0;
        return;
    }
    const std::string savedPath = s.CncFilePath;
    const int16_t savedSaved = s.ProgSaved;
    s.RunLogName = RunLogNameFor(savedPath);
    ClearAccumulatedErrors();
    s.BlockRepeatTotal = 0;
    // Each run asks again for a Z below the blank.
    s.CrashWarnDepth = 0;
    // A run left by the engraving preview may still hold its M02.
    s.MCode = 0;

    s.CncFilePath = AutorunPath();
    // Reading its own working copy back (meta lines included) is no new
    // program: whether it was tested stays as it was.
    const int16_t tested = s.ProgramTested;
    // The store is run only as the editor shows it: when the working copy
    // cannot be written (its error has been reported) the store may still
    // hold an older program, which must not be cut.
    bool start = gHooks.smartSave(2);
    s.ProgramTested = tested;
    s.RunHoldsProgram = start ? -1 : 0;
    s.RunOwnPath = savedPath;
    s.RunOwnSaved = savedSaved;
    // The start question and the first block's words take the tool to be
    // where the board stands.
    if (start) start = ConfirmPositionBeforeMove();
    if (!start) s.ProgramRunning = 0;

    if (start) {
        s.gProgramCancelled = 0;
        if (QB710LinkOpen()) SendAndGet("Q");
        gLink.ContinuousContour = gParams.UseContinuousContouring;
        ResetContourRecord();
        if (Resume == 0) {
            start = FreshStart();
        } else if (chosenLine) {
            StartFromChosenLine(*chosenLine);
        }
    }
    Resume = 0;
    if (!start) s.ResumeWordsPutBack = 0;
    const bool started = start;
    bool putBack = false;
    std::string endedIn;
    if (start) {
        const bool machineRun = MachineMode();
        s.RunWentToItsEnd = 0;
        PrepareWords();
        // Stopped before its first block is carried out, the run goes on
        // from here; a run that notes no block leaves no place of an
        // earlier run to go on from.
        NoteBlockCarriedOut(machineRun ? PlaceNow() : nullptr);
        const LoopEnd how = RunLines();
        // Stopped (also while the program's end emptied the contour buffer):
        // every later reader sees the block the tool stands on, not those
        // read ahead of it.
        if ((how != LoopEnd::Finished || s.gProgramCancelled != 0) && machineRun) {
            if (const std::shared_ptr<const BlockPlace> back = PutBackTheToolsBlock()) {
                putBack = true;
                endedIn = back->StoreFile;
            }
        }
        EndShowingToolsBlock();
        // Where the run ended, and the operator's program back in the store,
        // before the end shows the current line: once a subroutine or
        // chained file's lines are gone, the Line # and the editor's line are
        // the operator's G25 or G95 that led there, under the end's box as
        // after it, never the operator's line of the file's number.
        NoteWhereTheRunEnded(putBack ? endedIn : StoreFileNow());
        RestoreMainProgram();
        if (how != LoopEnd::MoveStopped) {
            FinishRun(how, machineRun);
        } else if (machineRun) {
            // The failed move has told the operator and stopped the run; its
            // log still says how the run ended.
            s.gProgramCancelled = -1;
            LogRunEnd();
        }
    }

    ClearAccumulatedErrors();
    const bool cancelled = s.gProgramCancelled != 0;
    s.gProgramCancelled = 0;
    s.RunHoldsProgram = 0;
    RestoreMainProgram();
    if (started && !s.RunEndedInFile.empty() && s.EngraveRunning == 0) {
        // Ended in another file: the window shows the line of the program
        // in the editor that left it for the files.
        UpdateModeDisplay();
        if (cancelled) SelectEditorLine(EditorLineOfStoreLine(s.CurLine));
    }
    TakeBackProgramNames(savedPath, savedSaved);
    ShowProgramFileName();
}

}  // namespace

void RunProgram(int16_t& Resume) { Run(Resume, std::nullopt); }

void RunProgramFromLine(int32_t lineBefore) {
    int16_t resume = 1;
    Run(resume, lineBefore);
}

void CloseRunLogAtTheEnd() {
    if (gConfig.RunLogOpen == 0) return;
    const int16_t cancelled = gInterp.gProgramCancelled;
    gInterp.gProgramCancelled = -1;
    WriteRunEnd();
    gInterp.gProgramCancelled = cancelled;
}

void PutBackTheRunsProgram() {
    InterpState& s = gInterp;
    if (s.RunHoldsProgram == 0) return;
    s.RunHoldsProgram = 0;
    RestoreMainProgram();
    // Without the working copy's text the editor would hold only the line
    // window: the program then counts as saved, and no copy is made of it.
    if (!gScreen.editor->SetTextFromFile(ResolveFolders(AutorunPath()))) return;
    TakeBackProgramNames(s.RunOwnPath, s.RunOwnSaved);
}

}  // namespace qv
