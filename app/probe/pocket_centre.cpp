#include "app/probe/pocket_centre.h"

#include <string>

#include "app/config/error_handler.h"
#include "app/config/state.h"
#include "app/interp/state.h"
#include "app/link/state.h"
#include "app/link/step_conversion.h"
#include "app/machine/state.h"
#include "app/probe/axis_probe_move.h"
#include "app/probe/centre_reports.h"
#include "app/probe/centre_steps.h"
#include "app/probe/edges_window_needs.h"
#include "app/program/editor_insert.h"
#include "app/prompts/yes_no_dialog.h"
#include "app/screen.h"

namespace qv {

namespace {

constexpr float kAcrossSettle = 0.3f;
constexpr float kCentreSettle = 0.4f;

// The Yes/No dialog made into the Reset/Log choice. The dialog's No button
// switches single-step mode off, which has nothing to do with logging a
// centre: the mode is put back as it was.
int AskResetOrLog(const CentreReport& report) {
    const int16_t singleStep = gInterp.SingleStep;
    YesNoDialog dialog;
    dialog.Load();
    dialog.Caption = report.title;
    dialog.lblMessageHeight += YesNoDialog::kSingleStepHeight;
    dialog.chkSingleStepModeVisible = false;
    dialog.lblMessage = report.text;
    dialog.cmdYesCaption = "Reset";
    dialog.cmdNoCaption = "Log";
    gInterp.DialogAnswer = 2;
    AskYesNo(dialog);
    gInterp.SingleStep = singleStep;
    return gInterp.DialogAnswer;
}

class PocketSearch {
public:
    explicit PocketSearch(int16_t shape) : shape_(shape), w_(FindEdgesState()) {}

    void Run() {
        const float xTravel = steps_(TravelOfText(w_.txtXAxisMax));
        const float yTravel = steps_(TravelOfText(w_.txtYAxisMax));
        if (Failed()) return;
        CentreContacts c;
        // Out to the +X wall, across to the -X wall, back to the middle.
        if (!Touch(ProbeAxis::X, steps_(DistToStepsX(xTravel)), 0, 0, c.x1, c.y1, "X-Axis Error")) return;
        if (!Touch(ProbeAxis::X, steps_.Times(steps_(DistToStepsX(xTravel)), -2), -1, kAcrossSettle, c.x2, c.y2,
                   "X-Axis Error")) {
            return;
        }
        const int32_t mid = MidStep(steps_(DistToStepsX(c.x1)), steps_(DistToStepsX(c.x2)));
        if (!Centre(ProbeAxis::X, steps_.Minus(mid, steps_(DistToStepsX(gLink.mxpos))), "X-Axis Error")) return;
        // The same along Y.
        if (!Touch(ProbeAxis::Y, steps_(DistToStepsY(yTravel)), 0, 0, c.x3, c.y3, "Y-Axis Error")) return;
        if (!Touch(ProbeAxis::Y, steps_.Times(steps_(DistToStepsY(yTravel)), -2), -1, kAcrossSettle, c.x4, c.y4,
                   "Y-Axis Error")) {
            return;
        }
        const float xc = static_cast<float>(vb::Round((c.x2 + c.x1) / 2, 6));
        const float yc = static_cast<float>(vb::Round((c.y4 + c.y3) / 2, 6));
        if (!CentreY(yc, "Y-Axis Error")) return;

        const int16_t tool = gMachine.CurrentTool;
        const float probe = tool >= 0 && tool <= 99 ? gParams.ToolDiameter[tool] : 0;
        const KnownSize known{w_.KnownWidth, w_.KnownHeight, w_.KnownDiameter};
        const CentreReport report = PocketCentreReport(shape_, w_.Calibrating != 0, c, xc, yc, known, probe);
        switch (report.then) {
            case CentreReport::Then::End:
            case CentreReport::Then::Centre: MsgBox(report.text, report.style, report.title); return;
            case CentreReport::Then::AskCentre:
                if (MsgBox(report.text, report.style, report.title) == vbYes) Reset(yc);
                return;
            case CentreReport::Then::ResultDialog: {
                const int answer = AskResetOrLog(report);
                if (answer == vbYes) {
                    Reset(yc);
                } else if (answer == vbNo) {
                    AppendLineToProgram(report.logLine);
                }
                return;
            }
        }
    }

private:
    const char* ShapeWord() const { return shape_ == 1 ? "circle" : "rectangle"; }

    bool Failed() {
        if (!steps_.error) return false;
        ErrorHandler(static_cast<int16_t>(steps_.error), "FindCenter (vShape = " + std::to_string(shape_) + ")",
                     vb::ErrorDescription(steps_.error));
        return true;
    }

    // An approach at the contact speed that must end on a wall.
    bool Touch(ProbeAxis axis, int32_t steps, int16_t skipProbeCheck, float settle, float& edgeX, float& edgeY,
               const char* title) {
        if (Failed()) return false;
        AxisProbeMove move;
        move.axis = axis;
        move.speed = w_.ContactSpeed;
        move.steps = steps;
        move.skipProbeCheck = skipProbeCheck;
        move.settleSeconds = settle;
        move.backOff = -1;
        const AxisProbeResult r = MoveProbeAlongAxis(move);
        steps_.error = r.error;
        if (Failed()) return false;
        if (!r.touched) {
            MsgBox("No edge was found !", vbInformation, title);
            return false;
        }
        edgeX = r.edgeX;
        edgeY = r.edgeY;
        return true;
    }

    // A move to the middle that must touch nothing.
    bool Centre(ProbeAxis axis, int32_t steps, const char* title) {
        if (Failed()) return false;
        AxisProbeMove move;
        move.axis = axis;
        move.speed = w_.MoveAwaySpeed;
        move.steps = steps;
        move.skipProbeCheck = -1;
        move.settleSeconds = kCentreSettle;
        move.backOff = 0;
        const AxisProbeResult r = MoveProbeAlongAxis(move);
        steps_.error = r.error;
        if (Failed()) return false;
        if (r.touched) {
            MsgBox(std::string("An edge was found in the center of the ") + ShapeWord() + " !", vbInformation, title);
            return false;
        }
        return true;
    }

    bool CentreY(float yc, const char* title) {
        const int32_t target = steps_(DistToStepsY(yc));
        return Centre(ProbeAxis::Y, steps_.Minus(target, steps_(DistToStepsY(gLink.mypos))), title);
    }

    // The centre becomes X 0, Y 0, after the last step (if any) onto it.
    void Reset(float yc) {
        if (!CentreY(yc, "X-Axis Error")) return;
        SetAxisCounter("X", 0);
        SetAxisCounter("Y", 0);
    }

    int16_t shape_;
    FindEdgesWindow& w_;
    StepErrors steps_;
};

}  // namespace

void FindCenter(int16_t vShape) { PocketSearch(vShape).Run(); }

}  // namespace qv
