#include "app/link/controller_arc.h"

#include <string>

#include "app/config/product.h"
#include "app/config/state.h"
#include "app/display/readout.h"
#include "app/hooks.h"
#include "app/interp/state.h"
#include "app/link/command_channel.h"
#include "app/link/command_set.h"
#include "app/link/counter_reads.h"
#include "app/link/drive_settings.h"
#include "app/link/held_move.h"
#include "app/link/last_move.h"
#include "app/link/move_results.h"
#include "app/link/move_watch.h"
#include "app/link/run_control.h"
#include "app/link/speed_limits.h"
#include "app/link/state.h"
#include "app/mainwin/state.h"
#include "app/screen.h"

namespace qv {

namespace {

std::string PlaneCommand(ArcPlane plane) {
    const bool qb710 = ControllerIsQB710();
    switch (plane) {
        case ArcPlane::XZ: return qb710 ? "p1,2,2" : "p1,2";
        case ArcPlane::YZ: return "p3,2";
        case ArcPlane::XY: break;
    }
    return qb710 ? "p1,3,2" : "p1,3";
}

// The limit bits of an axis in the QB710's status word (motor 1 X bits 0-1,
// motor 2 Z bits 2-3, motor 3 Y bits 4-5).
int32_t LimitBitsOf(Axis axis) {
    switch (axis) {
        case Axis::Z: return 0x0C;
        case Axis::Y: return 0x30;
        case Axis::X: break;
    }
    return 0x03;
}

// The arc's step rate from the feed and the first axis's resolution, into
// Axis4SpindleRate and RateDivisor; arcs run unramped, at most at maxspeed.
// Returns 0 or a run-time error.
int SetArcRate(Axis a, float feed) {
    const double rate = static_cast<double>(feed) * StepsPerUnitOf(a);
    int32_t steps = gParams.MaxStepRate;
    if (rate < gParams.MaxStepRate) {
        const vb::Checked<int32_t> rounded = vb::CLng(rate);
        if (!rounded.ok()) return rounded.error;
        steps = rounded.value;
    }
    if (steps > gParams.maxspeed) steps = gParams.maxspeed;
    gMotion.Axis4SpindleRate = steps;
    gMotion.MoveRate = steps;  // how long the watch gives the arc for each step
    StepRateToDivisor(gMotion.Axis4SpindleRate, gMotion.RateDivisor, kCardStepClock);
    return 0;
}

// A centre offset in steps. It is no motion, so the rounding carry of the
// moves is neither read nor changed.
vb::Checked<int32_t> CentreSteps(Axis axis, float offset) {
    const int16_t inhibit = gAccumErrors.InhibitCalcs;
    gAccumErrors.InhibitCalcs = -1;
    const vb::Checked<int32_t> steps = DistToStepsOf(axis, offset);
    gAccumErrors.InhibitCalcs = inhibit;
    return steps;
}

// The end offsets from the machine position to the end point (program
// coordinates of the plane's two axes), into the plane's move distances and
// steps. Returns 0 or a run-time error.
int ComputeEndOffsets(const PlaneAxes& axes, float endA, float endB) {
    for (const Axis axis : {axes.a, axes.b}) {
        MoveDistOf(axis) = (axis == axes.a ? endA : endB) - OffsetOf(axis) - MachinePositionOf(axis);
        const vb::Checked<int32_t> steps = DistToStepsOf(axis, MoveDistOf(axis));
        if (!steps.ok()) return steps.error;
        MoveStepsOf(axis) = steps.value;
    }
    return 0;
}

const char* const kArcShortText =
    "The QB710 stopped the arc short of its end point.\r\rThe run is stopped.";

// The plane's two counters, in steps, from the machine position (which the
// counter reads set).
struct PlaneCounters {
    vb::Checked<int32_t> a{0, 0}, b{0, 0};
};

PlaneCounters CountersOf(const PlaneAxes& axes) {
    const int16_t inhibit = gAccumErrors.InhibitCalcs;
    gAccumErrors.InhibitCalcs = -1;
    const PlaneCounters counters{DistToStepsOf(axes.a, MachinePositionOf(axes.a)),
                                 DistToStepsOf(axes.b, MachinePositionOf(axes.b))};
    gAccumErrors.InhibitCalcs = inhibit;
    return counters;
}

// Where the board's counters stand once it has cut the whole arc: where it
// started plus the end offsets it was sent.
PlaneCounters EndCounters(const PlaneAxes& axes) {
    PlaneCounters end = CountersOf(axes);
    if (end.a.ok()) end.a.value += MoveStepsOf(axes.a);
    if (end.b.ok()) end.b.value += MoveStepsOf(axes.b);
    return end;
}

bool Reached(const PlaneCounters& at, const PlaneCounters& end) {
    return at.a.ok() && at.b.ok() && end.a.ok() && end.b.ok() && at.a.value == end.a.value &&
           at.b.value == end.b.value;
}

// The arc's result code. Cards answer it in the arc reply's second field;
// the QB710 is watched until it reports the arc finished and its status word
// then names a closed limit switch of the plane's axes (input bits and the
// switches of axes that did not move never count), or an open shield that
// stopped it. A QB710 that stopped short of `end` for no such reason has not
// cut the arc: the run ends there (false), rather than cutting straight
// from there to the block's end. `limits` takes the plane's closed switches.
bool ReadArcResult(ArcPlane plane, const PlaneAxes& axes, const PlaneCounters& end, int32_t& result,
                   int32_t& limits) {
    limits = 0;
    result = ControllerIsQB710() ? 0 : gLink.ISParam[2];
    if (plane == ArcPlane::XY && result >= 255) result = 0;
    if (gLink.QB710InUse != 0) {
        WatchMove(0, Arrival::AtTargetAndFinished);
        int32_t status = 0;
        if (!ReadMoveStatus(status)) return false;
        limits = status & (LimitBitsOf(axes.a) | LimitBitsOf(axes.b));
        result = LimitResultOfStatus(limits);
        if (result == 0 && gMotion.ShieldOpenSeen != 0) result = kResultShieldOpen;
        ReadCounters();
        UpdateDRO(-1);
        if (result == 0 && RunInProgress() && gLink.QB710InUse != 0 && !Reached(CountersOf(axes), end)) {
            SendAndGet("Q");
            MsgBox(kArcShortText, vbOKOnly + vbCritical, kSystemMessage);
            StopRun();
            return false;
        }
    }
    if (!ControllerIsQB710()) ReadCounters();
    return true;
}

enum class Next { Done, GoOn, Stop };

Next HandleResult(ArcPlane plane, int32_t code, int32_t limits) {
    if (IsLimitResult(code)) {
        if (gMotion.LimitReported != 0) return Next::Stop;
        const std::string text = ControllerIsQB710() ? ClosedLimitsText(limits, -1) : LimitSwitchText(code);
        const char* head = plane == ArcPlane::XY ? "Unexpected limit switch closure on: "
                                                 : "Unexpected limit switch closure! ";
        MsgBox(head + text, vbOKOnly, kAppTitle);
        StopRun();
        return Next::Stop;
    }
    if (IsEncoderResult(code)) return CorrectEncoderError(code) ? Next::GoOn : Next::Stop;
    if (code == kResultShieldOpen) {
        if (ControllerIsQB710()) {
            // As a straight move stopped by the shield: the run ends here,
            // and the held arc must not go on once the shield is closed.
            DropHeldMove();
            MsgBox(kShieldOpenText, vbOKOnly + vbCritical, kSystemMessage);
            gLink.ISParam[2] = 0;
            gMotion.MoveStop = kResultShieldOpen;
            return Next::Stop;
        }
        CheckSafetyShield();
        return Next::GoOn;
    }
    if (IsCardPauseResult(code)) {
        gHooks.showKeyPause();
        return RunInProgress() ? Next::GoOn : Next::Stop;
    }
    return Next::Done;
}

}  // namespace

ArcCut CutArcOnController(ArcPlane plane) {
    const PlaneAxes axes = AxesOf(plane);
    BoardArcMove arc{plane, WordOf(axes.a), WordOf(axes.b), 0, 0, gInterp.GCode == 2, gInterp.FeedRate, true};
    if (const int error = SetArcRate(axes.a, arc.feed)) return {ArcCutEnd::Return, error};
    const vb::Checked<int32_t> c1 = CentreSteps(axes.a, FirstOffsetWord(plane));
    const vb::Checked<int32_t> c2 = CentreSteps(axes.b, SecondOffsetWord(plane));
    if (!c1.ok()) return {ArcCutEnd::Return, c1.error};
    if (!c2.ok()) return {ArcCutEnd::Return, c2.error};
    arc.centreA = c1.value;
    arc.centreB = c2.value;
    return CutBoardArc(arc);
}

ArcCut CutBoardArc(const BoardArcMove& arc) {
    const ArcPlane plane = arc.plane;
    const PlaneAxes axes = AxesOf(plane);
    MotionState& m = gMotion;
    if (const int error = SetArcRate(axes.a, arc.feed)) return {ArcCutEnd::Return, error};
    const int32_t direction = (arc.clockwise ? 1 : -1) * PolarityOf(axes.a) * PolarityOf(axes.b);
    // Centre offsets from where the arc command starts the tool.
    int32_t centre1 = arc.centreA, centre2 = arc.centreB;
    // The watch follows the arc to its end point, in program coordinates as
    // every move's target.
    TargetOf(axes.a) = arc.endA;
    TargetOf(axes.b) = arc.endB;
    if (const int error = ComputeEndOffsets(axes, arc.endA, arc.endB)) return {ArcCutEnd::Return, error};

    SendAndGet(PlaneCommand(plane));
    for (bool again = false;; again = true) {
        if (again) {
            // The tool stopped on the arc: the rest is cut from there, the
            // centre offsets now measured from the stopped point.
            const int32_t sent1 = MoveStepsOf(axes.a), sent2 = MoveStepsOf(axes.b);
            if (const int error = ComputeEndOffsets(axes, arc.endA, arc.endB)) return {ArcCutEnd::Return, error};
            const int32_t moved1 = sent1 - MoveStepsOf(axes.a), moved2 = sent2 - MoveStepsOf(axes.b);
            // Stopped at the end point: nothing is left (an end offset of 0
            // would make the controller cut a whole circle).
            if (MoveStepsOf(axes.a) == 0 && MoveStepsOf(axes.b) == 0 && (moved1 != 0 || moved2 != 0)) {
                if (arc.noted) SeeBoardArcThrough();
                break;
            }
            centre1 -= moved1;
            centre2 -= moved2;
        }
        if (gParams.CutSpeedSource == 1) m.RateDivisor = -1;
        SendAndGet(VelocityCommand(m.RateDivisor, m.Axis4SpindleRate));
        if (!RunInProgress() || gMainWin.QuitRequested) return {ArcCutEnd::Return, 0};
        const PlaneCounters end = EndCounters(axes);
        if (!again && arc.noted) NoteBoardArc();
        SendAndGet(BuildCommand("a", {centre1, centre2, MoveStepsOf(axes.a), MoveStepsOf(axes.b), direction}));

        int32_t code = 0, limits = 0;
        if (!ReadArcResult(plane, axes, end, code, limits)) return {ArcCutEnd::Return, 0};
        m.MoveResult = code;
        const Next next = HandleResult(plane, code, limits);
        if (next == Next::Stop) return {ArcCutEnd::Return, 0};
        if (next == Next::Done) {
            // A run stopped on the way reads as done too: only a board that
            // stands at the end point has cut the arc.
            if (arc.noted && Reached(CountersOf(axes), end)) SeeBoardArcThrough();
            break;
        }
    }
    m.MoveResult = 0;
    SendEncoderSettings(gParams.EncoderAutoCorrect);
    return {ArcCutEnd::Closing, 0};
}

}  // namespace qv
