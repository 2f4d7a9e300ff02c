#include "app/link/linear_move.h"

#include <string>
#include <vector>

#include "app/config/error_handler.h"
#include "app/config/input_entries.h"
#include "app/config/run_statistics.h"
#include "app/config/state.h"
#include "app/display/readout.h"
#include "app/display/state.h"
#include "app/display/status_bar.h"
#include "app/display/tool_path.h"
#include "app/hooks.h"
#include "app/interp/state.h"
#include "app/link/command_channel.h"
#include "app/link/command_set.h"
#include "app/link/controller_startup.h"
#include "app/link/counter_reads.h"
#include "app/link/drive_settings.h"
#include "app/link/held_move.h"
#include "app/link/last_move.h"
#include "app/link/move_results.h"
#include "app/link/move_watch.h"
#include "app/link/run_control.h"
#include "app/link/speed_limits.h"
#include "app/link/state.h"
#include "app/link/step_conversion.h"
#include "app/link/step_rates.h"
#include "app/machine/state.h"
#include "app/mainwin/state.h"
#include "app/manual/state.h"
#include "app/screen.h"
#include "platform/paths.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"

namespace qv {

namespace {


// Distances and steps of the move: from the machine position, or while a
// contour buffer is open from the position the buffered moves will reach.
// Returns 0, or the run-time error of a conversion (the steps are then 0).
int ComputeMove(bool fromPending) {
    float x = gLink.mxpos, y = gLink.mypos, z = gLink.mzpos, a = gLink.mapos;
    if (fromPending) {
        const ContinuousContourRec& c = gLink.mContinuousContour;
        const vb::Checked<float> px = StepsToDistX(c.XStepsPending);
        const vb::Checked<float> py = StepsToDistY(c.YStepsPending);
        const vb::Checked<float> pz = StepsToDistZ(c.ZStepsPending);
        for (const auto* p : {&px, &py, &pz})
            if (!p->ok()) return p->error;
        x = px.value;
        y = py.value;
        z = pz.value;
        a = StepsToDistA(c.AStepsPending);
    }
    MotionState& m = gMotion;
    m.XMoveDist = gLink.XTarget - gLink.XOffset - x;
    m.YMoveDist = gLink.YTarget - gLink.YOffset - y;
    m.ZMoveDist = gLink.ZTarget - gLink.ZOffset - z;
    m.AMoveDist = gLink.ATarget - gLink.AOffset - a;
    m.XMoveSteps = m.YMoveSteps = m.ZMoveSteps = m.AMoveSteps = 0;
    const vb::Checked<int32_t> sx = DistToStepsX(m.XMoveDist);
    const vb::Checked<int32_t> sy = DistToStepsY(m.YMoveDist);
    const vb::Checked<int32_t> sz = DistToStepsZ(m.ZMoveDist);
    for (const auto* s : {&sx, &sy, &sz})
        if (!s->ok()) return s->error;
    m.XMoveSteps = sx.value;
    m.YMoveSteps = sy.value;
    m.ZMoveSteps = sz.value;
    m.AMoveSteps = gParams.Axis4Type == 1 ? DistToStepsA(m.AMoveDist) : 0;
    return 0;
}

// A move that cannot be converted to steps must not go out with the steps
// of another: the error is reported and the run ends.
void FailMove(int error) {
    if (!ErrorHandler(static_cast<int16_t>(error), "ExecuteLinearMove ( )", vb::ErrorDescription(error))) return;
    StopRun();
}

// The step rate of the move. Returns 0 or a run-time error; `divisor` takes
// the cards' clock divisor. A move to a point has its speed sent by its
// caller just before (the rapid rate, or the rate of the vector velocity),
// and the velocity command sent again here carries that same rate: a rate of
// 0 is refused by the QB710, and the rate of an earlier feed would slow a
// rapid move down.
int MoveRate(int32_t& rate, int16_t& divisor) {
    divisor = gMotion.RateDivisor;
    if (gMotion.SpecialMoveMode == 3) {
        rate = gMotion.MoveRate;
        return 0;
    }
    if (gInterp.GCode > 0) {
        const MotionState& m = gMotion;
        const DominantRate r = DominantAxisRate(gInterp.FeedRate, m.XMoveDist, m.YMoveDist, m.ZMoveDist,
                                                {m.XMoveSteps, m.YMoveSteps, m.ZMoveSteps, m.AMoveSteps}, false);
        if (!r.rate.ok()) return r.rate.error;
        rate = r.rate.value;
    } else {
        rate = gParams.maxrampedspeed;
    }
    // Homing, return to start and the diagnostics may exceed the ramped
    // speed; only MaxStepRate limits them.
    if (rate > gParams.maxrampedspeed && gMotion.SpecialMoveMode != 1) rate = gParams.maxrampedspeed;
    StepRateToDivisor(rate, divisor, kCardStepClock);
    return 0;
}

void ShowBufferingStatus() {
    if (!(gLink.ContinuousContour && gLink.ContourActive && gMotion.SpecialOp == 0)) return;
    gMotion.BufferingDots = static_cast<int16_t>((gMotion.BufferingDots + 1) % 10);
    SetStatusText(2, "STATUS: Buffering contouring moves." + std::string(static_cast<size_t>(gMotion.BufferingDots), '.'));
}

// The diagnostics log, entry by entry, after a card's shield was closed.
void ShowDiagnosticsLog() {
    std::string bytes;
    if (!ReadTextFile(JoinPath(ProgramFolder(), "diag.log"), bytes)) return;
    for (const std::string& entry : SplitInputEntries(bytes)) MsgBox(entry, vbOKOnly, kSystemMessage);
}

void ReportLimit(const std::string& text) {
    MsgBox("Unexpected limit switch closure on: " + text, vbOKOnly, kSystemMessage);
    StopRun();
}

enum class Next { Done, Retry, RetryRecomputed, KeepResult };

// What the move's result asks for: done, the same move again, the move
// computed again from where the tool stands, or the result kept for the caller.
Next HandleResult(int32_t rawStatus) {
    const int32_t code = gMotion.MoveResult;
    const bool qb710 = ControllerIsQB710();
    if (IsLimitResult(code)) {
        if (gMotion.SpecialMoveMode == 2 || gMotion.SpecialOp == 6) return Next::Done;
        if (!qb710) {
            ReportLimit(LimitSwitchText(code));
        } else if (gMotion.LimitReported == 0) {
            const std::string text = ClosedLimitsText(rawStatus & kLimitBits, 0);
            if (!text.empty()) ReportLimit(text);
        }
        return Next::Done;
    }
    if (IsEncoderResult(code)) return CorrectEncoderError(code) ? Next::RetryRecomputed : Next::KeepResult;
    if (code == kResultShieldOpen) {
        if (qb710) {
            // The board holds the move while the shield is open; the run ends
            // here, so the move is dropped before the operator can close it.
            DropHeldMove();
            MsgBox(kShieldOpenText, vbOKOnly + vbCritical, kSystemMessage);
            gLink.ISParam[2] = 0;
            return Next::KeepResult;
        }
        CheckSafetyShield();
        if (gManual.DiagRunning != 0) ShowDiagnosticsLog();
        // The card may have moved part of the way before it stopped: the rest
        // is computed from its counters, read after the move.
        return Next::RetryRecomputed;
    }
    if (IsCardPauseResult(code)) {
        UpdateDRO(1);
        gHooks.showKeyPause();
        return RunInProgress() ? Next::RetryRecomputed : Next::Done;
    }
    return Next::Done;
}

}  // namespace

void ExecuteLinearMove(int16_t& /*status*/) {
    MotionState& m = gMotion;
    const bool fromPending = gLink.mContinuousContour.OpenParenIssued != 0;
    if (const int error = ComputeMove(fromPending)) return FailMove(error);
    const bool noDistance = m.XMoveDist == 0 && m.YMoveDist == 0 && m.ZMoveDist == 0 && m.AMoveDist == 0;
    const bool noSteps = m.XMoveSteps == 0 && m.YMoveSteps == 0 && m.ZMoveSteps == 0 && m.AMoveSteps == 0;
    if (!noDistance && !noSteps) {
        int32_t rate = 0;
        int16_t divisor = 0;
        if (const int error = MoveRate(rate, divisor)) return FailMove(error);
        bool recompute = false;
        for (;;) {
            if (gMainWin.QuitRequested) return;
            if (!ControllerIsQB710() && rate > gParams.maxspeed) DriverSend("n");
            if (m.SpecialMoveMode != 3) m.RateDivisor = divisor;
            if (recompute) {
                if (const int error = ComputeMove(false)) return FailMove(error);
            }
            if (gParams.CutSpeedSource == 1) m.RateDivisor = -1;
            m.MoveRate = rate;
            SendAndGet(VelocityCommand(m.RateDivisor, rate));
            SendUCommand(15);
            ShowBufferingStatus();
            if (!RunInProgress()) return;
            const int32_t fourth = gManual.DiagSpeedTest != 0 && m.AMoveSteps == 0 ? 1 : m.AMoveSteps;
            SendAndGet(MoveCommand(m.XMoveSteps, m.YMoveSteps, m.ZMoveSteps, fourth));
            if (gLink.QB710InUse) {
                WatchMove(0);
                m.MoveResult = 0;
            }
            int32_t rawStatus = 0;
            if (ControllerIsQB710()) {
                if (gLink.mContinuousContour.OpenParenIssued != 0 || gManual.DiagRunning != 0) {
                    gLink.ISParam[2] = 0;
                    m.MoveResult = 0;
                } else {
                    if (!ReadMoveStatus(rawStatus)) break;
                    m.MoveResult = LimitResultOfStatus(rawStatus);
                    if (m.MoveResult == 0 && m.ShieldOpenSeen != 0) m.MoveResult = kResultShieldOpen;
                }
            } else {
                m.MoveResult = gLink.ISParam[2];
                ReadCounters();
            }
            const Next next = HandleResult(rawStatus);
            if (next == Next::KeepResult) {
                if (IsEncoderResult(m.MoveResult)) return;
                SendEncoderSettings(gParams.EncoderAutoCorrect);
                return;
            }
            if (next == Next::Done) break;
            recompute = next == Next::RetryRecomputed;
        }
        m.MoveResult = 0;
        if (ControllerIsQB710()) gLink.ISParam[2] = 0;
    }
    SendEncoderSettings(gParams.EncoderAutoCorrect);
}

void RunMoveStep(int16_t& status) {
    const float estimate = EstimateMoveTime();
    gInterp.EstRunTime += estimate;
    const bool graphics = gDisplay.GraphicsMode == 1;
    const bool machine = gDisplay.MachineMode == 1;
    if (graphics && !machine) AddRunTime(gMachine.CurrentTool, estimate);
    if (!graphics && machine) {
        if (!RunInProgress()) return;
        ExecuteLinearMove(status);
        SeeRunMovesThrough();
        gMotion.MoveStop = gMotion.MoveResult;
        if (!(gLink.ContinuousContour && gLink.ContourActive)) ReadCounters();
        UpdateDRO(1);
        return;
    }
    if (gLink.ContinuousContour) PumpEvents();
    gMotion.MoveResult = 0;
    if (gInterp.RunFirstMove == 0 || graphics) DrawToolPath(1);
    if (gInterp.RunFirstMove == 1 && machine) ShowToolPosition();
    if (machine) {
        ExecuteLinearMove(status);
        SeeRunMovesThrough();
    }
    if (!RunInProgress()) return;
    gMotion.MoveStop = gMotion.MoveResult;
    UpdateDRO(1);
}

}  // namespace qv
