#include "app/mainwin/shutdown.h"

#include "app/config/product.h"
#include "app/config/state.h"
#include "app/display/main_controls.h"
#include "app/display/state.h"
#include "app/interp/run_loop.h"
#include "app/interp/run_prompts.h"
#include "app/interp/state.h"
#include "app/link/command_channel.h"
#include "app/link/controller_startup.h"
#include "app/link/qb710_startup.h"
#include "app/link/run_control.h"
#include "app/link/state.h"
#include "app/machine/outputs.h"
#include "app/machine/spindle_drives.h"
#include "app/machine/state.h"
#include "app/mainwin/placement.h"
#include "app/mainwin/recent_files.h"
#include "app/mainwin/shell.h"
#include "app/mainwin/smart_save.h"
#include "app/mainwin/state.h"
#include "app/mainwin/unsaved_copy.h"
#include "app/mainwin/view.h"
#include "app/manual/jog_motion.h"
#include "app/params/setup_commands.h"
#include "app/probe/probe_job.h"
#include "app/screen.h"
#include "platform/clock.h"

namespace qv {

namespace {

// The serial spindle drive's link, closed with its spindle stopped.
void CloseSpindleDriveLink() {
    if (gMachine.BrisanoConnected == 1) {
        brCloseSpindleDrive();
    } else if (gMachine.TecoConnected) {
        Teco7300_StopSpindle(true);
        Teco7300_CloseComm();
    }
}

void CancelExit() {
    gMainWin.ExitInProgress = 0;
    gMainWin.ExitCancelled = -1;
}

// Something may be moving the machine: a run or a typed block of Interactive
// Command, a machine command or probe search, or a move of the jog window,
// which a probe window's Jog button opens outside both.
bool Busy() { return RunInProgress() || gMotion.SpecialOp != 0 || JogWindowMoving(); }

}  // namespace

void mnuFileExit_Click() {
    if (gMainWin.ExitInProgress) return;  // an exit is already asking its questions
    if (Busy()) {
        // The run's loops are still on the stack below this handler: stop
        // them and go on once they have returned to the window. A probe
        // window's search is stopped as its window's key stops it, and ends
        // as it would.
        gMainWin.ExitPending = -1;
        if (!StopProbeWindowSearch()) StopRun();
        return;
    }
    gMainWin.ExitInProgress = -1;
    PumpEvents();
    gMainWin.ExitCancelled = 0;

    // The machine is made safe before anything is asked.
    if (gDisplay.MachineMode) {
        {
            // The return owns the machine: nothing starts from the window
            // until it has ended and the exit goes on.
            MachineCommandLock lock;
            PromptReturnToStart();
            // It has ended: the run flag it was made under ends with it, or
            // a cancelled exit would leave the window locked and busy, and
            // so does a Stop pressed during it.
            gInterp.ProgramRunning = 0;
            ForgetStop();
        }
        if (gDisplay.MachineMode) AllOutputsOff();
    }
    CloseSpindleDriveLink();
    SendUCommand(0);

    if (MarkUntitledTextAndTellUnsaved()) {
        const int answer = MsgBox("Part Program not saved! Do you wish to Save now?", vbYesNoCancel + vbQuestion,
                                  kAppTitle);
        // The exit goes on only once the text is written.
        if ((answer == vbYes && !SmartSave(0)) || (answer != vbYes && answer != vbNo)) {
            CancelExit();
            return;
        }
    }
    if (gParams.SetupChanged) {
        const int16_t answer = PromptSaveDefaults();
        // The exit goes on only once the parameters are written.
        if (answer == vbCancel || (answer == vbYes && gParams.SetupChanged)) {
            CancelExit();
            return;
        }
    }
    if (gLink.QB710InUse) CloseControllerPort();
    UnloadAllForms(" ");
    Form_Unload();
    EndProgram();
}

bool Form_QueryUnload() {
    if (gMainWin.ExitInProgress) return true;
    gMainWin.ExitCancelled = 0;
    mnuFileExit_Click();
    if (gMainWin.ExitPending) return true;
    if (!gMainWin.ExitCancelled) return false;
    gMainWin.ExitInProgress = 0;
    return true;
}

void Form_Unload() {
    gMainWin.ExitInProgress = -1;
    if (gMachine.BrisanoConnected == 1 && gParams.BrisanoSelected) {
        brCloseSpindleDrive();
    } else if (gMachine.TecoConnected && gParams.TecoSelected) {
        Teco7300_StopSpindle(true);
        Teco7300_CloseComm();
    }
    SavePlacement(gMainWin.Placement, gMainWin.Screen);
    SaveMRU();
    UnloadAllForms(" ");
    gMainWin.ExitInProgress = 0;
}

void UnloadAllForms(const std::string& unused) {
    if (gMainWin.FormsUnloaded == 1) return;
    gMainWin.FormsUnloaded = 1;
    gMainWin.Splash.Loaded = 0;
    gScreen.shell->UnloadAllForms(unused);
}

bool EndOfSession() {
    return Form_QueryUnload() && gMainWin.ExitCancelled != 0;
}

void EndOnSignal() {
    MainWinState& w = gMainWin;
    if (w.SignalEndRequested) return;
    w.SignalEndRequested = true;
    // No hand-over is taken and no lost link reported from here on.
    w.ExitInProgress = -1;
    // Every loop gives up from here on, and the stop below waits on no board
    // that does not hear it.
    EndProgram();
    if (Busy()) {
        gInterp.ProgramRunning = 0;
        gInterp.InteractiveCommand = 0;
        // The board drops the move it holds, as the Stop button has it do,
        // before any output goes off under a tool that may still feed.
        if (gDisplay.MachineMode && gLink.QB710InUse == 1) {
            SendAndGet("Q");
            SendAndGet("Q");
        }
    }
    // Now, not at the end: a program that is killed before its loops have
    // returned must not leave the spindle or the torch on.
    if (gDisplay.MachineMode) AllOutputsOff();
}

void FinishSignalEnd() {
    gMainWin.ExitInProgress = -1;
    gInterp.ProgramRunning = 0;
    gMotion.SpecialOp = 0;
    if (gDisplay.MachineMode) AllOutputsOff();
    // Nobody answered the save question: unsaved text goes to a side copy,
    // noted in the log of a run the end cut short before that closes.
    KeepUnsavedText();
    CloseRunLogAtTheEnd();
    CloseSpindleDriveLink();
    if (gLink.QB710InUse) CloseControllerPort();
    UnloadAllForms(" ");
    Form_Unload();
    gScreen.shell->UnloadMainWindow();
    EndProgram();
}

void EndOnDisplayLost() {
    // Nothing can be shown any more: every view is the silent one but the
    // editor, which still holds the operator's text.
    ProgramEditor* editor = gScreen.editor;
    gScreen = Screen{};
    gScreen.editor = editor;
    EndOnSignal();
    // The loops below will not return: what their ends would do for the
    // end, the end does itself.
    PutBackTheRunsProgram();
    FinishSignalEnd();
}

void CarryOutPendingExit() {
    if (!gMainWin.ExitPending || Busy()) return;
    gMainWin.ExitPending = 0;
    mnuFileExit_Click();
}

}  // namespace qv
