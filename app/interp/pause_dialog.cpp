#include "app/interp/pause_dialog.h"

#include <algorithm>
#include <cmath>

#include "app/config/scoped_flag.h"
#include "app/config/state.h"
#include "app/display/main_controls.h"
#include "app/display/output_indicators.h"
#include "app/display/readout.h"
#include "app/display/state.h"
#include "app/interp/state.h"
#include "app/interp/view.h"
#include "app/link/command_channel.h"
#include "app/link/controller_startup.h"
#include "app/link/counter_reads.h"
#include "app/link/held_move.h"
#include "app/link/linear_move.h"
#include "app/link/move_watch.h"
#include "app/link/shown_block.h"
#include "app/link/state.h"
#include "app/machine/outputs.h"
#include "app/machine/spindle.h"
#include "app/machine/state.h"
#include "app/manual/state.h"
#include "app/program/run_state.h"
#include "app/screen.h"
#include "platform/clock.h"

namespace qv {

namespace {

bool MachineModeOn() { return gDisplay.MachineMode != 0; }
bool QB710MachineMode() { return MachineModeOn() && gLink.QB710InUse != 0; }
// The board holds and releases the motion unless a contour runs from its buffer.
bool HoldAllowed() { return !(gLink.ContinuousContour && gLink.ContourActive); }
int16_t Boolean(bool value) { return value ? -1 : 0; }

// A position in twips kept in the 16-bit KeyPauseLeft/Top: a window far out
// on a second screen stays within range instead of overflowing.
int16_t ClampTwips(int value) { return static_cast<int16_t>(std::clamp(value, -32768, 32767)); }

// The board's hold and stop inputs are watched only when the board opened
// the dialog and the setting asks for it.
bool TimerActs() {
    return gParams.TrackExternalControls != 0 && ControllerIsQB710() && gLink.QB710InUse == 1 && MachineModeOn() &&
           gMotion.PendantKeyState > 0;
}

// Re-entry through pumped events (the counter reads pump) is refused while a
// button or a tick is handled, and while the window opens or shows: the flag
// is up for the scope, on every path.
struct ReentryGuard : ScopedFlag<bool> {
    explicit ReentryGuard(bool& flag) : ScopedFlag(flag, true) {}
};

}  // namespace

void KeyPauseDialog::Load() {
    startSeconds_ = GetClock().MonotonicSeconds();
    buttonPressed_ = false;
    closeRequested_ = false;
    pausedSpindleState_ = gMachine.SpindleState;
    chkCannedCycleSingleStep = gInterp.CannedCycleSingleStep != 0;
    chkSkipComments = gInterp.KeyPauseOption2 != 0;
    if (gMotion.SpecialOp != 0) {
        Label1 = "    <Motion Paused>";
        cmdStep.visible = false;
        cmdCont.left = cmdStep.left + 760;
        cmdStop.left = cmdCont.left + 1560;
        cmdStop.caption = kKeyPauseAbortCaption;
    }
    AtMainWindow = !(gInterp.KeyPauseLeft != 0 && gInterp.KeyPauseTop != 0);
    if (!AtMainWindow) {
        Left = gInterp.KeyPauseLeft;
        Top = gInterp.KeyPauseTop;
    }
    if (!MachineModeOn()) return;
    SendUCommand(10);
    if (!HoldAllowed()) return;
    if (QB710MachineMode()) {
        if (gMotion.PendantKeyState == 0) {
            SendAndGet("{");
        } else if (gMotion.PendantKeyState == 2) {
            Label1 = "      <Shield Pause>";
            Label1Top = 200;
            cmdStep.visible = false;
            cmdCont.left = 500;
            cmdCont.width = 2000;
            Label2Visible = true;
            cmdStop.left = 2800;
            cmdStop.width = 2000;
            if (gMachine.SpindleState > 0) {
                gMachine.SpindleSpeed = 0;
                gMachine.SpindleState = 0;
                gMachine.RunSpindleState = 0;
                SetSpindleState(0);
                RefreshOutputIcons();
            }
        }
    }
    WaitForMotionStop(5.0f, -1);
}

void KeyPauseDialog::GoOn(int16_t singleStep, bool restoreSpindle) {
    if (busy_ || closeRequested_) return;
    ReentryGuard guard(busy_);
    buttonPressed_ = true;
    TimerEnabled = false;
    gInterp.KeyPauseLeft = ClampTwips(Left);
    gInterp.KeyPauseTop = ClampTwips(Top);
    if (restoreSpindle && gMotion.PendantKeyState == 2 && MachineModeOn() && pausedSpindleState_ > 0) {
        gMachine.SpindleState = pausedSpindleState_;
        SetSpindleState(gMachine.SpindleState);
    }
    gInterp.CannedCycleSingleStep = Boolean(chkCannedCycleSingleStep);
    gInterp.KeyPauseOption2 = Boolean(chkSkipComments);
    if (MachineModeOn()) SendUCommand(15);
    if (HoldAllowed() && QB710MachineMode()) {
        DriverSend("}");
        const bool moved = gLink.mxpos != gInterp.XParam || gLink.mypos != gInterp.YParam ||
                           gLink.mzpos != gInterp.ZParam || gLink.mapos != gInterp.AParam;
        if (gMotion.UsbReconnected != 0 && moved) {
            // The board came back after a USB reconnect and has lost the
            // move: it is made again from where the machine stands.
            int16_t status = 0;
            ExecuteLinearMove(status);
        } else {
            DriverGet("", "}", false, true);
        }
    }
    gInterp.SingleStep = singleStep;
    closeRequested_ = true;
}

void KeyPauseDialog::Continue() { GoOn(0, true); }

void KeyPauseDialog::Step() { GoOn(1, false); }

void KeyPauseDialog::DisableButtons() { cmdStep.enabled = cmdCont.enabled = cmdStop.enabled = false; }

// The run ends: the board drops its move, the outputs go off, the counters
// are read and the main window is reset.
void KeyPauseDialog::StopSteps() {
    if (RunShownAsRunning()) {
        ChangeIcon(1);
        EnableMainControls();
    }
    DropHeldMove();
    gInterp.ProgramRunning = 0;
    // A typed block ends with the run: its further moves must not go out.
    gInterp.InteractiveCommand = 0;
    if (MachineModeOn()) AllOutputsOff();
    RefreshOutputIcons();
    if (gLink.QB710InUse != 0) {
        chkQB_Count("");
        UpdateDRO(-1);
    } else {
        ReadCounters();
    }
    CleanUp(-1);
    DisableButtons();
    Label1 = "<PROGRAM PAUSE>";
    if (gMotion.SpecialMoveMode == 1) gMotion.SpecialMoveMode = 0;
    gManual.DiagRunning = 0;
}

void KeyPauseDialog::Stop() {
    if (busy_ || closeRequested_) return;
    ReentryGuard guard(busy_);
    buttonPressed_ = true;
    TimerEnabled = false;
    Label1 = "   < Stopping... >";
    DisableButtons();
    gScreen.keyPause->KeyPauseChanged();
    StopSteps();
    if (cmdStop.caption == kKeyPauseStopCaption) gInterp.gProgramCancelled = -1;
    closeRequested_ = true;
}

void KeyPauseDialog::TimerTick() {
    if (!TimerEnabled || busy_ || closeRequested_ || !TimerActs()) return;
    ReentryGuard guard(busy_);
    // Both inputs are read every tick. A stop wins over a released hold: the
    // run must not go on when the operator asked for it to end.
    const int16_t hold = ReadRegisterBit(2);
    const int16_t stop = ReadRegisterBit(3);
    if (stop == 1) {
        TimerEnabled = false;
        DisableButtons();
        StopSteps();
        buttonPressed_ = true;
        closeRequested_ = true;
        return;
    }
    if (hold == 0) {
        // The hold was released on the board: the run goes on as after
        // Continue, with neither the options, the position nor the spindle
        // restored, and without "}" (the board resumes by itself).
        TimerEnabled = false;
        buttonPressed_ = true;
        gInterp.SingleStep = 0;
        closeRequested_ = true;
    }
}

void KeyPauseDialog::Unload() {
    TimerEnabled = false;
    if (!buttonPressed_) {
        closeRequested_ = false;
        busy_ = false;
        Stop();
    }
    gMotion.PendantKeyState = 0;
    gInterp.WaitForUserTime += static_cast<float>(GetClock().MonotonicSeconds() - startSeconds_);
    buttonPressed_ = false;
}

void ShowKeyPause() {
    // One pause at a time. A key that comes while the window opens (its hold
    // is exchanged and the machine's stop waited for, with events let in),
    // the character of a key whose modifier already paused, finds the
    // machine held: a second window would resume the board under the first.
    static bool showing = false;
    if (showing) return;
    ReentryGuard opening(showing);
    KeyPauseDialog dialog;
    dialog.Load();
    // Where the machine has been held: the window shows the block the tool
    // stands on, not one the decoder read ahead to.
    ShowToolsBlock();
    gScreen.keyPause->ShowModal(dialog);
    dialog.Unload();
    GoOnFromWait();
}

}  // namespace qv
