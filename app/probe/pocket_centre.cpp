// The centre of a bore or a rectangular pocket, found from inside: two
// touches along X, the probe to the X centre, two touches along Y, the probe
// to the centre. Then the report: the centre and the size, with the choice to
// zero X and Y there or to log the centre into the program; or, calibrating
// against a pocket of known size, the probe diameter that implies.
#include <string>

#include "app/config/error_handler.h"
#include "app/config/state.h"
#include "app/link/state.h"
#include "app/link/step_conversion.h"
#include "app/machine/state.h"
#include "app/probe/axis_counters.h"
#include "app/probe/centre_reports.h"
#include "app/probe/centre_result_dialog.h"
#include "app/probe/centre_searches.h"
#include "app/probe/centre_steps.h"
#include "app/probe/find_edges_window.h"
#include "app/screen.h"

namespace qv {

namespace {

constexpr float kAcrossSettle = 0.3f;
constexpr float kCentreSettle = 0.4f;

AxisMove Along(char axis, float unitsPerMinute, int32_t steps) {
    AxisMove move;
    move.axis = axis;
    move.unitsPerMinute = unitsPerMinute;
    (axis == 'X' ? move.xSteps : move.ySteps) = steps;
    return move;
}

class PocketSearch {
public:
    PocketSearch(FindEdgesWindow& window, int16_t shape) : w_(window), shape_(shape) {}

    void Run() {
        const float xTravel = steps_(TravelOfText(w_.c.txtXAxisMax.text));
        const float yTravel = steps_(TravelOfText(w_.c.txtYAxisMax.text));
        CentreContacts c;
        // Out to the +X wall, across to the -X wall, back to the middle.
        if (!Touch('X', steps_(DistToStepsX(xTravel)), 0, 0, c.x1, c.y1)) return;
        if (!Touch('X', steps_.Times(steps_(DistToStepsX(xTravel)), -2), -1, kAcrossSettle, c.x2, c.y2)) return;
        const int32_t mid = MidStep(steps_(DistToStepsX(c.x1)), steps_(DistToStepsX(c.x2)));
        if (!Centre('X', steps_.Minus(mid, steps_(DistToStepsX(gLink.mxpos))), "X-Axis Error")) return;
        // The same along Y.
        if (!Touch('Y', steps_(DistToStepsY(yTravel)), 0, 0, c.x3, c.y3)) return;
        if (!Touch('Y', steps_.Times(steps_(DistToStepsY(yTravel)), -2), -1, kAcrossSettle, c.x4, c.y4)) return;
        const float xc = static_cast<float>(vb::Round((c.x2 + c.x1) / 2, 6));
        const float yc = static_cast<float>(vb::Round((c.y4 + c.y3) / 2, 6));
        if (!CentreY(yc, "Y-Axis Error")) return;

        // The probe stands at the centre.
        const int16_t tool = gMachine.CurrentTool;
        const float probe = tool >= 0 && tool <= 99 ? gParams.ToolDiameter[tool] : 0;
        const KnownSize known{w_.KnownWidth, w_.KnownHeight, w_.KnownDiameter};
        const CentreReport report = PocketCentreReport(shape_, w_.Calibrating != 0, c, xc, yc, known, probe);
        bool reset = false;
        if (report.then == CentreReport::Then::ResultDialog) {
            reset = AskResetOrLog(report.title, report.text, report.logLine) == vbYes;
        } else {
            const int answer = MsgBox(report.text, report.style, report.title);
            reset = report.then == CentreReport::Then::AskCentre && answer == vbYes;
        }
        if (reset && CentreY(yc, "X-Axis Error")) {
            SetAxisCounter("X", 0);
            SetAxisCounter("Y", 0);
        }
    }

private:
    const char* ShapeWord() const { return shape_ == 1 ? "circle" : "rectangle"; }

    // A step count that cannot be had ends the search through the error
    // routine.
    bool Failed() {
        if (!steps_.error) return false;
        ErrorHandler(static_cast<int16_t>(steps_.error), "FindCenter (vShape = " + std::to_string(shape_) + ")",
                     vb::ErrorDescription(steps_.error));
        steps_.error = 0;
        reported_ = true;
        return true;
    }

    // An approach at the contact speed that must end on a wall.
    bool Touch(char axis, int32_t steps, int16_t skipProbeCheck, float settle, float& edgeX, float& edgeY) {
        if (reported_ || Failed()) return false;
        AxisMove move = Along(axis, w_.ContactSpeed, steps);
        move.skipProbeCheck = skipProbeCheck;
        move.settleSeconds = settle;
        move.backOff = -1;
        const ProbeMoveResult r = RunCentreMove(w_, move);
        if (!r.touched) {
            MsgBox("No edge was found !", vbInformation, axis == 'X' ? "X-Axis Error" : "Y-Axis Error");
            return false;
        }
        // A key or a limit while the probe settled on the wall: the search
        // goes no further.
        if (w_.EndedByLimitOrCancel()) return false;
        edgeX = r.edgeX;
        edgeY = r.edgeY;
        return true;
    }

    // A move to the middle that must touch nothing and must not be stopped:
    // a stopped move is short of the middle, and what follows (the other
    // axis, the counters zeroed) would go from the wrong place.
    bool Centre(char axis, int32_t steps, const char* title) {
        if (reported_ || Failed()) return false;
        AxisMove move = Along(axis, w_.MoveAwaySpeed, steps);
        move.skipProbeCheck = -1;
        move.settleSeconds = kCentreSettle;
        move.backOff = 0;
        if (RunCentreMove(w_, move).touched) {
            MsgBox(std::string("An edge was found in the center of the ") + ShapeWord() + " !", vbInformation, title);
            return false;
        }
        return !w_.EndedByLimitOrCancel();
    }

    // Onto the centre's Y (after the X centring, normally no step or one).
    bool CentreY(float yc, const char* title) {
        const int32_t target = steps_(DistToStepsY(yc));
        return Centre('Y', steps_.Minus(target, steps_(DistToStepsY(gLink.mypos))), title);
    }

    FindEdgesWindow& w_;
    int16_t shape_;
    StepErrors steps_;
    bool reported_ = false;
};

}  // namespace

void FindCenter(FindEdgesWindow& window, int16_t vShape) { PocketSearch(window, vShape).Run(); }

}  // namespace qv
