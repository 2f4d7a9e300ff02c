// The centre of a circular or rectangular boss, found from outside: Z
// becomes 0 on its top; then for each axis the probe steps off, goes down
// beside the boss, touches one side, lifts over the boss, goes down on the
// far side and touches that side. The report gives the centre and the size
// (or, calibrating against a boss of known size, the probe diameter), and the
// centre may become X 0, Y 0.
#include <string>

#include "app/config/error_handler.h"
#include "app/config/state.h"
#include "app/link/state.h"
#include "app/link/step_conversion.h"
#include "app/machine/state.h"
#include "app/probe/axis_counters.h"
#include "app/probe/centre_reports.h"
#include "app/probe/centre_searches.h"
#include "app/probe/centre_steps.h"
#include "app/probe/edge_searches.h"
#include "app/probe/find_edges_window.h"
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
    BossSearch(FindEdgesWindow& window, int16_t shape, int32_t zSteps)
        : w_(window), shape_(shape), zSteps_(zSteps) {}

    void Run() {
        const float xTravel = steps_(TravelOfText(w_.c.txtXAxisMax.text));
        const float yTravel = steps_(TravelOfText(w_.c.txtYAxisMax.text));
        bx_ = steps_(DistToStepsX(xTravel));
        by_ = steps_(DistToStepsY(yTravel));
        up_ = steps_(DistToStepsZ(0.1f));
        down_ = steps_(DistToStepsZ(-0.1f - w_.DepthBelowSurface));
        if (Failed()) return;

        // Z becomes 0 on the top, without a question.
        if (!FindZSurface(w_, zSteps_, 3, -1) || w_.EndedByLimitOrCancel()) return;
        if (!LiftOff()) return;
        CentreContacts c;
        // X: off the boss on the -X side, down, touch moving +X; over the
        // boss, down, touch moving -X.
        if (!Travel('X', -bx_, IfTouching::Quiet) || !Lower()) return;
        if (!FindXEdge(w_, bx_, w_.ContactSpeed, kCounterFindOnly) || w_.EndedByLimitOrCancel()) return;
        c.x1 = gLink.mxpos, c.y1 = gLink.mypos;
        if (!Clear('X', 0.1f, -1) || !LiftOver(IfTouching::ZUp)) return;
        if (!Travel('X', steps_.Times(bx_, 2), IfTouching::Quiet) || !Lower()) return;
        if (!FindXEdge(w_, -bx_, w_.ContactSpeed, kCounterFindOnly) || w_.EndedByLimitOrCancel()) return;
        c.x2 = gLink.mxpos, c.y2 = gLink.mypos;
        if (!Clear('X', 0.1f, 1) || !LiftOver(IfTouching::ZUp)) return;
        // Over the X centre, then off the boss on the +Y side.
        const int32_t toMiddle = steps_(DistToStepsX((c.x2 + c.x1) / 2 - gLink.mxpos));
        if (Failed()) return;
        if (Move('X', w_.MoveAwaySpeed, toMiddle, 0, 0, -1).touched) {
            MsgBox("An edge was found in the center of the boss !", vbInformation, "X-Axis Error");
            return;
        }
        if (w_.EndedByLimitOrCancel()) return;
        Move('Y', w_.MoveAwaySpeed, by_, 0, 0, -1);
        if (w_.EndedByLimitOrCancel() || !Lower()) return;
        // Y: touch moving -Y; over the boss, down, touch moving +Y.
        if (!FindYEdge(w_, -by_, w_.ContactSpeed, kCounterFindOnly) || w_.EndedByLimitOrCancel()) return;
        c.y3 = gLink.mypos, c.x3 = gLink.mxpos;
        if (!Clear('Y', 0.1f, 1) || !LiftOver(IfTouching::ZUp)) return;
        if (!Travel('Y', steps_.Times(by_, -2), IfTouching::Quiet) || !Lower()) return;
        if (!FindYEdge(w_, by_, w_.ContactSpeed, kCounterFindOnly) || w_.EndedByLimitOrCancel()) return;
        c.y4 = gLink.mypos, c.x4 = gLink.mxpos;
        if (!Clear('Y', -0.1f, 1) || !LiftOver(IfTouching::Quiet)) return;

        const float xc = static_cast<float>(vb::Round((c.x2 + c.x1) / 2, 4));
        const float yc = static_cast<float>(vb::Round((c.y4 + c.y3) / 2, 4));
        const int16_t tool = gMachine.CurrentTool;
        const float probe = tool >= 0 && tool <= 99 ? gParams.ToolDiameter[tool] : 0;
        const KnownSize known{w_.KnownWidth, w_.KnownHeight, w_.KnownDiameter};
        const CentreReport report = BossCentreReport(shape_, w_.Calibrating != 0, c, xc, yc, known, probe);
        const int answer = MsgBox(report.text, report.style, report.title);
        if (report.then == CentreReport::Then::Centre ||
            (report.then == CentreReport::Then::AskCentre && answer != vbNo)) {
            Centre(yc);
        }
    }

private:
    // A step count that cannot be had ends the search through the error
    // routine.
    bool Failed() {
        if (!steps_.error) return false;
        ErrorHandler(static_cast<int16_t>(steps_.error),
                     "FindBossCenter (vShape = " + std::to_string(shape_) + ")", vb::ErrorDescription(steps_.error));
        steps_.error = 0;
        reported_ = true;
        return true;
    }

    ProbeMoveResult Move(char axis, float unitsPerMinute, int32_t steps, int16_t skipProbeCheck, float settle,
                         int16_t backOff) {
        if (reported_ || Failed()) return {};
        AxisMove move;
        move.axis = axis;
        move.unitsPerMinute = unitsPerMinute;
        (axis == 'X' ? move.xSteps : axis == 'Y' ? move.ySteps : move.zSteps) = steps;
        move.skipProbeCheck = skipProbeCheck;
        move.settleSeconds = settle;
        move.backOff = backOff;
        return RunCentreMove(w_, move);
    }

    // After a repositioning move: a probe still touching ends the search
    // (with or without a message), then a limit input or a key does.
    bool Checked(IfTouching what) {
        if (reported_) return false;
        if (ProbeTouching(w_)) {
            ShowTouchingMessage(what);
            return false;
        }
        return !w_.EndedByLimitOrCancel();
    }

    // 0.1 up off the top just found.
    bool LiftOff() {
        Move('Z', w_.MoveAwaySpeed, up_, -1, kClearSettle, -1);
        return Checked(IfTouching::ZUp);
    }
    // Up from beside the boss to 0.1 over its top.
    bool LiftOver(IfTouching what) {
        Move('Z', w_.MoveAwaySpeed, -down_, 0, 0, -1);
        return Checked(what);
    }
    // Down beside the boss to the depth below its top.
    bool Lower() {
        Move('Z', w_.ContactSpeed, down_, 0, 0, 0);
        return Checked(IfTouching::ZDown);
    }
    bool Travel(char axis, int32_t steps, IfTouching what) {
        Move(axis, w_.MoveAwaySpeed, steps, 0, 0, -1);
        return Checked(what);
    }
    // 0.1 away from the side just touched: `sign` times the steps of
    // `distance`, computed again for the watch (the rounding carries).
    bool Clear(char axis, float distance, int sign) {
        auto clearance = [&] {
            return sign * steps_(axis == 'X' ? DistToStepsX(distance) : DistToStepsY(distance));
        };
        AxisMove move;
        move.axis = axis;
        move.unitsPerMinute = w_.MoveAwaySpeed;
        (axis == 'X' ? move.xSteps : move.ySteps) = clearance();
        move.watchStepsGiven = true;
        (axis == 'X' ? move.watchX : move.watchY) = clearance();
        move.skipProbeCheck = -1;
        move.settleSeconds = kClearSettle;
        move.backOff = -1;
        if (reported_ || Failed()) return false;
        RunCentreMove(w_, move);
        return Checked(IfTouching::Quiet);
    }

    // Onto the centre in Y; the centre becomes X 0, Y 0. A stopped move is
    // short of the centre: nothing is zeroed there.
    void Centre(float yc) {
        const int32_t target = steps_(DistToStepsY(yc));
        const int32_t toCentre = steps_.Minus(target, steps_(DistToStepsY(gLink.mypos)));
        if (Failed()) return;
        if (Move('Y', w_.MoveAwaySpeed, toCentre, 0, 0, -1).touched) {
            MsgBox("An edge was found in the center of the circle !", vbInformation, "X-Axis Error");
            return;
        }
        if (w_.EndedByLimitOrCancel()) return;
        SetAxisCounter("X", 0);
        SetAxisCounter("Y", 0);
    }

    FindEdgesWindow& w_;
    int16_t shape_;
    int32_t zSteps_;
    StepErrors steps_;
    bool reported_ = false;
    int32_t bx_ = 0, by_ = 0, up_ = 0, down_ = 0;
};

}  // namespace

// The sides are always sought first in +X and in -Y at the travels of the
// window's boxes: the X and Y step counts and the side options do not count.
void FindBossCenter(FindEdgesWindow& window, int16_t vShape, int32_t xSteps, int32_t ySteps, int32_t zSteps) {
    (void)xSteps, (void)ySteps;
    BossSearch(window, vShape, zSteps).Run();
}

}  // namespace qv
