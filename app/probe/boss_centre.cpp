#include "app/probe/boss_centre.h"

#include <string>

#include "app/config/error_handler.h"
#include "app/config/state.h"
#include "app/link/state.h"
#include "app/link/step_conversion.h"
#include "app/machine/state.h"
#include "app/probe/axis_probe_move.h"
#include "app/probe/centre_reports.h"
#include "app/probe/centre_steps.h"
#include "app/probe/edges_window_needs.h"
#include "app/probe/probe_search.h"
#include "app/screen.h"

namespace qv {

namespace {

constexpr float kClearSettle = 0.2f;
constexpr const char* kSafeLocation = "Please exit and jog the probe to a safe location, then retry this operation.";

// What a probe still touching after a move means for the operator.
enum class IfTouching { Quiet, ZUp, ZDown };

void ShowTouchingMessage(IfTouching what) {
    const std::string gap = "\r\n\r\n";
    if (what == IfTouching::ZUp) {
        MsgBox("Process stopped !" + gap +
                   "After moving the Z-Axis up, the probe is either still deflected or is not functioning." + gap +
                   kSafeLocation,
               vbOKOnly | vbExclamation, "Error on Z-Axis");
    } else if (what == IfTouching::ZDown) {
        MsgBox("Process stopped !" + gap +
                   "After moving the Z-Axis down, the probe is either still deflected or is not functioning."
                   "The probe did not find the edge of the Boss.  " +
                   gap + kSafeLocation,
               vbOKOnly | vbExclamation, "Error on X-Axis");
    }
}

class BossSearch {
public:
    BossSearch(int16_t shape, int32_t zSteps) : shape_(shape), zSteps_(zSteps), w_(FindEdgesState()) {}

    void Run() {
        const float xTravel = steps_(TravelOfText(w_.txtXAxisMax));
        const float yTravel = steps_(TravelOfText(w_.txtYAxisMax));
        bx_ = steps_(DistToStepsX(xTravel));
        by_ = steps_(DistToStepsY(yTravel));
        up_ = steps_(DistToStepsZ(0.1f));
        down_ = steps_(DistToStepsZ(-0.1f - w_.DepthBelowSurface));
        if (Failed()) return;

        // Z becomes 0 on the top, without a question.
        if (!FindZSurface(zSteps_, 3, -1) || Stopped()) return;
        if (!LiftOff()) return;
        CentreContacts c;
        // X: off the boss on the -X side, down, touch; over; down, touch.
        if (!Travel(ProbeAxis::X, -bx_, 0, IfTouching::Quiet) || !Lower()) return;
        if (!FindXEdge(bx_, w_.ContactSpeed, 2) || Stopped()) return;
        c.x1 = gLink.mxpos, c.y1 = gLink.mypos;
        if (!Clear(ProbeAxis::X, 0.1f, -1) || !LiftOver(IfTouching::ZUp)) return;
        if (!Travel(ProbeAxis::X, steps_.Times(bx_, 2), 0, IfTouching::Quiet) || !Lower()) return;
        if (!FindXEdge(-bx_, w_.ContactSpeed, 2) || Stopped()) return;
        c.x2 = gLink.mxpos, c.y2 = gLink.mypos;
        if (!Clear(ProbeAxis::X, 0.1f, 1) || !LiftOver(IfTouching::ZUp)) return;
        // Over the X centre, then off the boss on the +Y side.
        const int32_t toMiddle = steps_(DistToStepsX((c.x2 + c.x1) / 2 - gLink.mxpos));
        const AxisProbeResult middle = Move(ProbeAxis::X, w_.MoveAwaySpeed, toMiddle, 0, 0, -1);
        if (Failed()) return;
        if (middle.touched) {
            MsgBox("An edge was found in the center of the boss !", vbInformation, "X-Axis Error");
            return;
        }
        Move(ProbeAxis::Y, w_.MoveAwaySpeed, by_, 0, 0, -1);
        if (Failed() || !Lower()) return;
        // Y: touch the +Y side moving -Y; over; down, touch the -Y side.
        if (!FindYEdge(-by_, w_.ContactSpeed, 2) || Stopped()) return;
        c.y3 = gLink.mypos, c.x3 = gLink.mxpos;
        if (!Clear(ProbeAxis::Y, 0.1f, 1) || !LiftOver(IfTouching::ZUp)) return;
        if (!Travel(ProbeAxis::Y, steps_.Times(by_, -2), 0, IfTouching::Quiet) || !Lower()) return;
        if (!FindYEdge(by_, w_.ContactSpeed, 2) || Stopped()) return;
        c.y4 = gLink.mypos, c.x4 = gLink.mxpos;
        if (!Clear(ProbeAxis::Y, -0.1f, 1) || !LiftOver(IfTouching::Quiet)) return;

        const float xc = static_cast<float>(vb::Round((c.x2 + c.x1) / 2, 4));
        const float yc = static_cast<float>(vb::Round((c.y4 + c.y3) / 2, 4));
        const int16_t tool = gMachine.CurrentTool;
        const float probe = tool >= 0 && tool <= 99 ? gParams.ToolDiameter[tool] : 0;
        const KnownSize known{w_.KnownWidth, w_.KnownHeight, w_.KnownDiameter};
        const CentreReport report = BossCentreReport(shape_, w_.Calibrating != 0, c, xc, yc, known, probe);
        const int answer = MsgBox(report.text, report.style, report.title);
        const bool centre = report.then == CentreReport::Then::Centre ||
                            (report.then == CentreReport::Then::AskCentre && answer != vbNo);
        if (centre) Centre(yc);
    }

private:
    bool Failed() {
        if (!steps_.error) return false;
        ErrorHandler(static_cast<int16_t>(steps_.error),
                     "FindBossCenter (vShape = " + std::to_string(shape_) + ")", vb::ErrorDescription(steps_.error));
        return true;
    }

    AxisProbeResult Move(ProbeAxis axis, float speed, int32_t steps, int16_t skipProbeCheck, float settle,
                         int16_t backOff) {
        if (steps_.error) return {};
        AxisProbeMove move;
        move.axis = axis;
        move.speed = speed;
        move.steps = steps;
        move.skipProbeCheck = skipProbeCheck;
        move.settleSeconds = settle;
        move.backOff = backOff;
        const AxisProbeResult r = MoveProbeAlongAxis(move);
        if (r.error) steps_.error = r.error;
        return r;
    }

    // A limit input or the operator's key ends the search, with its message.
    bool Stopped() {
        if (w_.LimitHit) {
            ShowLimitSwitchMessage();
        } else if (w_.Cancelled) {
            ShowMoveCancelledMessage();
        } else {
            return false;
        }
        EnableFindControls(-1);
        return true;
    }

    // After a repositioning move: a probe still touching ends the search
    // (with or without a message), then a limit input or a key does.
    bool Checked(IfTouching what) {
        if (Failed()) return false;
        if (!ProbeIsClear(w_.InputNumber, w_.LimitHit)) {
            ShowTouchingMessage(what);
            return false;
        }
        return !Stopped();
    }

    // 0.1 up off the top just found.
    bool LiftOff() {
        Move(ProbeAxis::Z, w_.MoveAwaySpeed, up_, -1, kClearSettle, -1);
        return Checked(IfTouching::ZUp);
    }
    // Up from beside the boss to 0.1 over its top.
    bool LiftOver(IfTouching what) {
        if (Failed()) return false;
        Move(ProbeAxis::Z, w_.MoveAwaySpeed, -down_, 0, 0, -1);
        return Checked(what);
    }
    // Down beside the boss to the depth below its top.
    bool Lower() {
        if (Failed()) return false;
        Move(ProbeAxis::Z, w_.ContactSpeed, down_, 0, 0, 0);
        return Checked(IfTouching::ZDown);
    }
    bool Travel(ProbeAxis axis, int32_t steps, int16_t skipProbeCheck, IfTouching what) {
        Move(axis, w_.MoveAwaySpeed, steps, skipProbeCheck, 0, -1);
        return Checked(what);
    }
    // 0.1 away from the side just touched: `sign` times the steps of
    // `distance`.
    bool Clear(ProbeAxis axis, float distance, int sign) {
        auto clearance = [&] {
            return sign * steps_(axis == ProbeAxis::X ? DistToStepsX(distance) : DistToStepsY(distance));
        };
        if (steps_.error) return !Failed();
        AxisProbeMove move;
        move.axis = axis;
        move.speed = w_.MoveAwaySpeed;
        move.steps = clearance();
        move.watchStepsGiven = true;
        move.watchSteps = clearance();  // computed again: the rounding carries
        move.skipProbeCheck = -1;
        move.settleSeconds = kClearSettle;
        move.backOff = -1;
        if (!steps_.error) {
            const AxisProbeResult r = MoveProbeAlongAxis(move);
            if (r.error) steps_.error = r.error;
        }
        return Checked(IfTouching::Quiet);
    }

    // Onto the centre in Y; the centre becomes X 0, Y 0.
    void Centre(float yc) {
        const int32_t target = steps_(DistToStepsY(yc));
        const AxisProbeResult r =
            Move(ProbeAxis::Y, w_.MoveAwaySpeed, steps_.Minus(target, steps_(DistToStepsY(gLink.mypos))), 0, 0, -1);
        if (Failed()) return;
        if (r.touched) {
            MsgBox("An edge was found in the center of the circle !", vbInformation, "X-Axis Error");
            return;
        }
        SetAxisCounter("X", 0);
        SetAxisCounter("Y", 0);
    }

    int16_t shape_;
    int32_t zSteps_;
    FindEdgesWindow& w_;
    StepErrors steps_;
    int32_t bx_ = 0, by_ = 0, up_ = 0, down_ = 0;
};

}  // namespace

void FindBossCenter(int16_t vShape, int32_t xSteps, int32_t ySteps, int32_t zSteps) {
    (void)xSteps, (void)ySteps;
    BossSearch(vShape, zSteps).Run();
}

}  // namespace qv
