#include "app/machine/outputs.h"

#include "app/config/error_handler.h"
#include "app/config/state.h"
#include "app/display/output_indicators.h"
#include "app/display/state.h"
#include "app/display/status_bar.h"
#include "app/display/view.h"
#include "app/link/command_channel.h"
#include "app/link/command_set.h"
#include "app/link/run_control.h"
#include "app/link/state.h"
#include "app/machine/brisano_drive.h"
#include "app/machine/spindle_drives.h"
#include "app/machine/state.h"
#include "app/machine/teco_drive.h"
#include "app/machine/view.h"
#include "app/mainwin/state.h"
#include "app/screen.h"
#include "app/vb/vb.h"
#include "platform/clock.h"

namespace qv {

namespace {

// The output's delay after switching, counted up in panel 2. Window events
// are not pumped: nothing may act while an output settles, and the wait is
// never cut short. The count is painted as it changes, so that the window
// does not look hung.
void WaitOutputDelay(float seconds) {
    if (seconds <= 0) return;
    ShowProgressBar(0);
    Clock& clock = GetClock();
    const double start = clock.MonotonicSeconds();
    std::string painted;
    for (;;) {
        const double elapsed = clock.MonotonicSeconds() - start;
        if (elapsed >= seconds) break;
        const std::string text = "STATUS: Delay " + vb::Format(elapsed, "###.#0");
        SetStatusText(2, text);
        if (text != painted) {
            gScreen.display->PaintNow();
            painted = text;
        }
        clock.SleepMs(1);
    }
    ShowProgressBar(-1);
}

}  // namespace

std::string OutputCommand(int16_t output, int16_t state) {
    return "c" + std::to_string(output) + "," + std::to_string(OutputLevel(state, ControllerIsQB710()));
}

void NewIsControl(int16_t output, int16_t state) {
    if (gMainWin.LoadingFile != 0) return;
    if (gDisplay.MachineMode == 0) return;
    // A wrong output number must not reach the board: the level of another
    // output would be switched, or the board's reply be taken for this one.
    if (output < 0 || output > 8) {
        ErrorHandler(vb::kErrSubscript, "NewIsControl ( )", vb::ErrorDescription(vb::kErrSubscript));
        return;
    }
    const bool onLine = gLink.QB710InUse != 0;
    SendAndGet(OutputCommand(output, state));
    // No to the communication question at this exchange took the link off
    // line: the output was not switched, and the board was told to switch
    // every output off.
    if (onLine && gLink.QB710InUse == 0) return;
    if (state != gMachine.OutputState[output] && RunInProgress()) {
        if (state == 1) WaitOutputDelay(gParams.DelayOn[output]);
        if (state == 0) WaitOutputDelay(gParams.DelayOff[output]);
    }
    gMachine.OutputState[output] = state;
}

void AllOutputsOff() {
    ++gMachine.OutputsOffCount;
    gMachine.SpindleSpeed = 0;
    gMachine.SpindleState = 0;
    gMachine.RunSpindleState = 0;
    NewIsControl(1, 0);
    gMachine.SpindleButtonCaption = "OFF";
    int16_t* roles[] = {&gMachine.CoolantState, &gMachine.VacuumState, &gMachine.Aux1State, &gMachine.Aux2State,
                        &gMachine.ChuckState,   &gMachine.Aux3State,   &gMachine.Aux4State};
    int16_t output = 2;
    for (int16_t* role : roles) {
        *role = 0;
        NewIsControl(output++, 0);
    }
    UpdateTorchIcon();
    // Last the serial drive, which may run on after output 1 went off. A
    // selected drive whose link is down is left alone.
    const MachineParameterSet& p = gParams;
    if (gDisplay.MachineMode == 0 || (p.BrisanoSelected != 1 && p.TecoSelected == 0)) return;
    if (BrisanoLinkUp())
        brSpindleStop();
    else if (TecoLinkUp())
        Teco7300_StopSpindle(int16_t{-1});
}

}  // namespace qv
