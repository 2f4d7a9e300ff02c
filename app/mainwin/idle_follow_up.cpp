#include "app/mainwin/idle_follow_up.h"

#include "app/config/state.h"
#include "app/display/main_controls.h"
#include "app/display/readout.h"
#include "app/display/status_bar.h"
#include "app/interp/state.h"
#include "app/link/command_channel.h"
#include "app/link/counter_reads.h"
#include "app/link/state.h"
#include "app/mainwin/display_modes.h"
#include "app/mainwin/state.h"
#include "platform/clock.h"

namespace qv {

namespace {

// Nothing else owns the controller, and a counter reply will be read: only
// the QB710 link hands the "E" reply back here (on a card channel it would
// wait for the next exchange).
bool MayRead() {
    return gParams.TrackExternalControls != 0 && gInterp.ProgramRunning == 0 && gMainWin.MainFormLoading == 0 &&
           gMotion.SpecialOp == 0 && gLink.ResponseOutstanding == 0 && !IsFormLoaded("machParam") &&
           ControllerIsQB710() && gLink.QB710InUse == 1;
}

// A board silent for a while is shown as such, until it answers again:
// these reads, or anything else (a window's exchanges meanwhile), in which
// case its silence counts from then on.
void NoteAnswer(bool answered) {
    double& since = gMainWin.IdleSilentSince;
    int64_t& heard = gMainWin.IdleAnswersHeard;
    const bool answeredMeanwhile = gLink.AnswersReceived != heard;
    heard = gLink.AnswersReceived;
    if (answered || answeredMeanwhile) {
        since = -1;
        if (StatusText(2) == kBoardNotAnsweringStatus) SetStatusText(2, "STATUS: Idle");
        if (answered) return;
    }
    const double now = GetClock().MonotonicSeconds();
    if (since < 0) since = now;
    if (now - since >= kIdleSilenceSeconds && StatusText(2) != kBoardNotAnsweringStatus)
        SetStatusText(2, kBoardNotAnsweringStatus);
}

bool CountersUnchanged() {
    for (int i = 0; i < 5; ++i)
        if (gLink.ISParam[i] != gMainWin.LastCounterFields[i]) return false;
    return true;
}

}  // namespace

void Timer1_Timer() {
    static bool inTick = false;
    if (inTick) return;
    inTick = true;
    Clock& clock = GetClock();
    const double start = clock.MonotonicSeconds();
    for (int read = 0; read < kIdleReadsPerTick && clock.MonotonicSeconds() - start < kIdleTickSeconds; ++read) {
        if (!MayRead()) break;
        const bool answered = ReadCountersBriefly();
        NoteAnswer(answered);
        if (!answered || CountersUnchanged()) break;
        if (SelectedMode() == OperatingMode::Graphic) optMachineMode_Click();
        UpdateDRO(1);
        gInterp.XParam = gLink.mxpos;
        gInterp.YParam = gLink.mypos;
        gInterp.ZParam = gLink.mzpos;
        gInterp.AParam = gLink.mapos;
        for (int i = 0; i < 5; ++i) gMainWin.LastCounterFields[i] = gLink.ISParam[i];
    }
    inTick = false;
}

}  // namespace qv
