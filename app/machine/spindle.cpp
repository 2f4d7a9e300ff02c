#include "app/link/stopping_keys.h"
#include "app/machine/spindle.h"

#include "app/config/product.h"
#include "app/config/state.h"
#include "app/display/output_indicators.h"
#include "app/display/state.h"
#include "app/interp/state.h"
#include "app/link/controller_startup.h"
#include "app/link/run_control.h"
#include "app/machine/brisano_drive.h"
#include "app/machine/outputs.h"
#include "app/machine/spindle_drives.h"
#include "app/machine/state.h"
#include "app/machine/teco_drive.h"
#include "app/prompts/wait_time.h"
#include "app/screen.h"
#include "app/vb/vb.h"
#include "platform/clock.h"

namespace qv {

namespace {

// A run ended here, before its end, is reported and logged as stopped, as the
// operator's Stop is; outside a run there is nothing to mark.
void EndRunAsStopped() {
    if (gInterp.ProgramRunning != 0) gInterp.gProgramCancelled = -1;
    StopRun();
}

// The serial drive goes first, so that the outputs switch a spindle that is
// already commanded. False when the outputs must not be switched: a selected
// drive whose link is down cannot start the spindle, and a run must not cut
// on with a spindle that may not turn, so the run is ended (its outputs off)
// and the operator told. Outside a run the operator is told and the outputs
// switch as asked (a spindle wired to them alone still starts).
bool DriveSerialSpindle(int16_t state) {
    const MachineParameterSet& p = gParams;
    if (gDisplay.MachineMode == 0 || (p.BrisanoSelected != 1 && p.TecoSelected == 0)) return true;
    const bool brisanoUp = BrisanoLinkUp();
    if (!brisanoUp && !TecoLinkUp()) {
        if (state != 1 && state != 2) return true;
        const bool running = gInterp.ProgramRunning != 0;
        if (running) EndRunAsStopped();
        ReportSpindleDriveDown();
        return !running;
    }
    // A negative S word starts the drive without waiting for its speed.
    const bool waitForSpeed = gInterp.SWordValue >= 0;
    const int32_t result = brisanoUp ? brSpindleControl(state, waitForSpeed ? 1 : 0)
                                     : Teco7300_StartSpindle(state, waitForSpeed ? -1 : 0);
    if (result == -1 && gInterp.ProgramRunning != 0)
        MsgBox("** Warning: Timeout while waiting for motor speed& ***", vbOKOnly, kAppTitle);
    return true;
}

// A stop that comes while the start waits (the drive's speed, the spin-up,
// a box) has switched every output off: from there on the start switches
// nothing on and leaves the spindle shown off.
void Start(int16_t runOutput, int16_t otherOutput, const StopCheck& stop) {
    if (stop.Came()) return;
    NewIsControl(otherOutput, 0);
    if (stop.Came()) return;
    NewIsControl(runOutput, 1);
    if (gMachine.SpindleStarted == 0) WaitTime(1.0f, 1);
    if (stop.Came()) return;
    gMachine.SpindleStarted = 1;
    if (gParams.SpindlePulseMode != 0) {
        NewIsControl(runOutput, 0);
        gMachine.SpindleButtonCaption = "OFF";
    } else {
        gMachine.SpindleButtonCaption = "ON";
    }
}

void SwitchOutputs(int16_t state, const StopCheck& stop) {
    switch (state) {
        case 1: Start(1, 5, stop); break;
        case 2: Start(5, 1, stop); break;
        case 0:
            NewIsControl(1, 0);
            NewIsControl(5, 0);
            gMachine.SpindleStarted = 0;
            if (gParams.SpindlePulseMode != 0) {
                NewIsControl(4, 1);
                WaitTime(0.25f, 1);
                NewIsControl(4, 0);
            }
            gMachine.SpindleButtonCaption = "OFF";
            break;
        default: break;
    }
}

}  // namespace

void SetSpindleState(int16_t state) {
    const StopCheck stop;
    if (!DriveSerialSpindle(state)) return;
    SwitchOutputs(state, stop);
}

void SwitchSpindleOutputs(int16_t state) { SwitchOutputs(state, StopCheck{}); }

int16_t SpindleStartPrompt() {
    SetSpindleState(gMachine.SpindleState);
    int16_t answer = 0;
    if (gParams.BrisanoSelected == 0 && gParams.TecoSelected == 0 && gParams.SpindleSpeedPause == 1) {
        Clock& clock = GetClock();
        const double asked = clock.MonotonicSeconds();
        {
            // OK lets the run go on with the spindle.
            const MachineAsks goesOn;
            answer = static_cast<int16_t>(MsgBox("Set spindle motor speed.", vbOKCancel, kAppTitle));
        }
        if (answer == vbCancel) {
            InterpState& i = gInterp;
            i.XParam = i.LastXParam;
            i.YParam = i.LastYParam;
            i.ZParam = i.LastZParam;
            i.AParam = i.LastAParam;
            EndRunAsStopped();
        }
        gInterp.WaitForUserTime += static_cast<float>(clock.MonotonicSeconds() - asked);
    }
    SendUCommand(15);
    return answer;
}

void SpindleOn() {
    const bool machine = gDisplay.MachineMode != 0;
    gMachine.RunSpindleState = machine ? 1 : 0;
    const RunEndCheck run;
    if (machine && gParams.Axis4Type != 2) {
        if (SpindleStartPrompt() == vbCancel) {
            StopRun();
            return;
        }
    } else if (machine) {
        SetSpindleState(gMachine.SpindleState);
    }
    // The start ended the run (its outputs are off): the button must not
    // show a spindle that runs.
    if (run.Ended()) return;
    gMachine.SpindleButtonCaption = "ON";
    RefreshOutputIcons();
}

void SpindleOff() {
    MachineState& m = gMachine;
    m.SpindleSpeed = 0;
    m.SpindleState = 0;
    m.RunSpindleState = 0;
    SetSpindleState(0);
    RefreshOutputIcons();
}

void SaveRestoreOutputs(int16_t mode) {
    MachineState& m = gMachine;
    const bool machine = gDisplay.MachineMode != 0;
    const bool mill = vb::UCase(gParams.MachineType) == "MILL";
    if (mode == 0) {
        m.SavedOutputs[1] = m.SpindleState;
        m.SavedOutputs[0] = m.CoolantState;
        if (!machine) return;
        m.SpindleSpeed = 0;
        m.SpindleState = 0;
        m.RunSpindleState = 0;
        SetSpindleState(m.SpindleState);
        if (mill) {
            NewIsControl(2, 0);
            m.CoolantState = 0;
        }
        RefreshOutputIcons();
    } else if (mode == 1 && machine && RunInProgress()) {
        // Only a run still in progress gets its outputs back: one ended while
        // its dialog was open (a stop, an error, the program's end) keeps
        // them off.
        const RunEndCheck run;
        if (m.SavedOutputs[1] > 0) {
            m.SpindleState = m.SavedOutputs[1];
            SpindleOn();
            m.SavedSpindleState = m.SpindleState;
        }
        // A run that the spindle's start ended has switched every output
        // off: the coolant stays off with it.
        if (mill && m.SavedOutputs[0] > 0 && !run.Ended()) {
            m.CoolantState = m.SavedOutputs[0];
            NewIsControl(2, m.CoolantState);
        }
        // The coolant comes back after the spindle's refresh: without this
        // its button would show it off while it runs.
        RefreshOutputIcons();
    }
}

}  // namespace qv
