#include "app/link/return_to_start.h"

#include <cstdlib>

#include "app/config/state.h"
#include "app/display/readout.h"
#include "app/display/state.h"
#include "app/display/tool_marker.h"
#include "app/display/tool_path.h"
#include "app/interp/state.h"
#include "app/link/accumulated_errors.h"
#include "app/link/controller_startup.h"
#include "app/link/counter_load.h"
#include "app/link/counter_reads.h"
#include "app/link/drive_settings.h"
#include "app/link/last_move.h"
#include "app/link/linear_move.h"
#include "app/link/state.h"
#include "app/link/tool_position.h"
#include "app/mainwin/state.h"
#include "app/screen.h"
#include "app/vb/vb.h"
#include "platform/clock.h"

namespace qv {

namespace {

const char* const kCountersDisagreeText =
    "The QB710 counters do not agree with the machine position after the return to start.\r\r"
    "The counters were not loaded; home the machine or check the axis scales.";

void OffsetsZero() { gLink.XOffset = gLink.YOffset = gLink.ZOffset = gLink.AOffset = 0; }

// The start position's coordinate of each axis, and the target it sets.
struct AxisStart {
    float* target;
    const float* machine;
    float start;
};

AxisStart StartOf(char axis) {
    const MachineParameterSet& p = gParams;
    switch (axis) {
        case 'X': return {&gLink.XTarget, &gLink.mxpos, p.XStartPos};
        case 'Y': return {&gLink.YTarget, &gLink.mypos, p.YStartPos};
        case 'Z': return {&gLink.ZTarget, &gLink.mzpos, p.ZStartPos};
        default: return {&gLink.ATarget, &gLink.mapos, p.AStartPos};
    }
}

bool WithinTwoSteps(int32_t counter, int32_t steps) { return std::llabs(static_cast<int64_t>(counter) - steps) < 3; }

// Whether the position the board last reported is the start position, to
// within 2 steps on X, Y and Z.
bool BoardAtStart() {
    const MachineParameterSet& p = gParams;
    const PositionSteps at = StepsOfPosition(gLink.mxpos, gLink.mypos, gLink.mzpos, gLink.mapos);
    const PositionSteps start = StepsOfPosition(p.XStartPos, p.YStartPos, p.ZStartPos, p.AStartPos);
    return at.ok() && start.ok() && WithinTwoSteps(at.x, start.x) && WithinTwoSteps(at.y, start.y) &&
           WithinTwoSteps(at.z, start.z);
}

// Reads the counters until X, Z and Y lie within 2 steps of the machine
// position, then loads them with it. Runs after the run flag is cleared,
// so time, the link and the end of the program are its only ways out.
// Only a position the board has just reported is loaded: the fields and
// the position the program keeps are otherwise the last it reported, which
// it may have left since. A board not heard from since a move was given up
// on (its counters were asked for after the move, unanswered) is neither
// asked again here nor loaded; one that answers no read here is not loaded.
void CheckAndLoadCounters() {
    if (gLink.PositionUnconfirmed != 0) return;
    Clock& clock = GetClock();
    const double start = clock.MonotonicSeconds();
    for (;;) {
        const CounterCheck check = chkQB_Count("");
        if (check == CounterCheck::Unanswered) return;
        const PositionSteps steps = StepsOfPosition(gLink.mxpos, gLink.mypos, gLink.mzpos, gLink.mapos);
        const int32_t* c = gLink.ISParam2;
        if (steps.ok() && WithinTwoSteps(c[1], steps.x) && WithinTwoSteps(c[2], steps.z) &&
            WithinTwoSteps(c[3], steps.y))
            break;
        if (check != CounterCheck::Settled || !gLink.QB710InUse || gMainWin.QuitRequested) return;
        if (clock.MonotonicSeconds() - start >= kCounterCheckSeconds) {
            MsgBox(kCountersDisagreeText, vbOKOnly + vbExclamation, kSystemMessage);
            return;
        }
    }
    LoadCounters(gLink.mxpos, gLink.mypos, gLink.mzpos, gLink.mapos, "ReturnToStart ( )");
    UpdateDRO(0);
    ClearAccumulatedErrors();
}

void ReturnStep(char axis, int16_t& status) {
    const AxisStart a = StartOf(axis);
    *a.target = a.start;
    RunMoveStep(status);
    ReadCounters();
    if (axis != 'A') UpdateDRO(1);
    *a.target = *a.machine;
    if (gInterp.ProgramRunning != 0) return;
    gMotion.SpecialMoveMode = 0;
    if (gLink.QB710InUse) CheckAndLoadCounters();
}

}  // namespace

void ReturnToStart(int16_t& status) {
    const MachineParameterSet& p = gParams;
    gMotion.MoveResult = gMotion.MoveKeyCode = gMotion.MoveStop = 0;
    JogOff();
    gInterp.ProgramRunning = -1;
    gMotion.SpecialMoveMode = 1;
    gInterp.gProgramCancelled = 0;
    ForgetLastMove();
    const bool machine = gDisplay.MachineMode != 0;
    // Each step keeps the other axes where the program takes the tool to be.
    if (machine && ConfirmPositionBeforeMove()) {
        gMotion.EncoderMask = 0;
        SendEncoderSettings(p.EncoderAutoCorrect);
        gInterp.GCode = 0;
        OffsetsZero();
        TargetsAtTool();
        if (p.ZStartPos > gLink.mzpos) ReturnStep('Z', status);
        ReturnStep('Y', status);
        ReturnStep('X', status);
        if (p.ZStartPos < gLink.mzpos) ReturnStep('Z', status);
        if (p.Axis4Type == 1) ReturnStep('A', status);
    }
    // A return the board was lost on did not get there: the program keeps
    // the last position the board reported, also when the link went off
    // line on the way (graphic mode from then on).
    const bool lost = machine && gLink.PositionUnconfirmed != 0;
    // A return stopped on its way, or one the board was found on its way of
    // once it answered again after a loss, left the tool short of the start:
    // the program takes it to be where the board stands, so that a typed
    // block moves no axis it does not name.
    const bool shortOfStart = machine && !lost && !BoardAtStart();
    if (shortOfStart) {
        ProgramAndDrawnToolAtTool();
    } else if (!lost) {
        if (gDisplay.GraphicsMode != 0) {
            OffsetsZero();
            TargetsAtStart();
            PlotAtStart();
            ShowToolPosition();
        }
        BlockWordsAtStart();
    }
    OffsetsZero();
    gInterp.ProgramRunning = 0;
    gMotion.SpecialMoveMode = 0;
    if (gLink.QB710InUse) CheckAndLoadCounters();
}

void ReturnAxisToStart(std::string axisText) {
    const std::string letter = vb::UCase(vb::Left(axisText, 1));
    if (letter.empty()) return;
    const char axis = letter[0];
    if (axis == 'A') {
        if (gParams.StepsPerDegRPM == 0 || gParams.Axis4Type != 1) return;
    } else if (axis != 'X' && axis != 'Y' && axis != 'Z') {
        return;
    }
    const AxisStart a = StartOf(axis);
    *a.target = a.start;
    RunMoveStep(gMotion.DiagMoveStatus);
    ReadCounters();
    *a.target = *a.machine;
}

}  // namespace qv
