#include "app/probe/pocket_measure.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "app/config/error_handler.h"
#include "app/config/state.h"
#include "app/interp/state.h"
#include "app/link/command_channel.h"
#include "app/link/state.h"
#include "app/link/step_conversion.h"
#include "app/link/step_rates.h"
#include "app/machine/state.h"
#include "app/probe/pocket_report.h"
#include "app/probe/probe_search.h"
#include "app/probe/state.h"
#include "app/prompts/wait_time.h"
#include "app/screen.h"

namespace qv {
namespace {

enum class Axis { X, Y };

vb::Checked<int32_t> Steps(Axis axis, float distance) {
    return axis == Axis::X ? DistToStepsX(distance) : DistToStepsY(distance);
}

// One probe move along an axis: velocity, start, the fixed settling wait,
// then the watch with back-off. -1 when the probe touched.
int16_t Search(PocketProbe& probe, Axis axis, float speed, int32_t steps, int16_t skipProbeCheck, float& edgeX,
               float& edgeY) {
    const bool x = axis == Axis::X;
    SetVectorVelocity(speed / 60, x ? 10000.0f : 0.0f, x ? 0.0f : 10000.0f, 0, 0);
    const int32_t xSteps = x ? steps : 0, ySteps = x ? 0 : steps;
    StartProbeMove(probe.InputNumber, probe.LimitHit, xSteps, ySteps, 0, skipProbeCheck);
    WaitTime(0.2f, 1);
    return WaitForEdge(probe.InputNumber, probe.LimitHit, probe.ContactSpeed, xSteps, ySteps, 0, -1, edgeX, edgeY,
                       gParams.ProbeQuickTouch);
}

// The halt after a search that found nothing: whatever ended the watch, the
// board holds no move afterwards.
void Halt() {
    DriverSend("Q");
    DriverGet("", "Q", false, true);
}

// A search towards one wall, 2 × |S| long; false (after the halt and the
// message) when it found no wall.
bool FindWall(PocketProbe& probe, Axis axis, float seekDistance, int direction, int16_t skipProbeCheck,
              float& edgeX, float& edgeY) {
    const vb::Checked<int32_t> n = Steps(axis, std::fabs(seekDistance));
    const int64_t steps = 2 * static_cast<int64_t>(n.value) * direction;
    if (!n.ok() || steps > INT32_MAX || steps < INT32_MIN) {
        ErrorHandler(vb::kErrOverflow, "MeasurePocketShape ( )", vb::ErrorDescription(vb::kErrOverflow));
        return false;
    }
    if (Search(probe, axis, probe.ContactSpeed, static_cast<int32_t>(steps), skipProbeCheck, edgeX, edgeY))
        return true;
    Halt();
    MsgBox("No edge was found !", vbInformation, axis == Axis::X ? "X-Axis Error" : "Y-Axis Error");
    return false;
}

// The move back to the middle between the two X walls. False when it did not
// arrive: the probe met a wall on the way (message), or the move was stopped,
// met a limit or the operation was cancelled (the board is halted).
bool CentreInX(PocketProbe& probe, float p1x, float p2x) {
    const vb::Checked<int32_t> a = DistToStepsX(p2x), b = DistToStepsX(p1x), here = DistToStepsX(gLink.mxpos);
    const vb::Checked<int32_t> k =
        vb::CLng((static_cast<double>(a.value) + static_cast<double>(b.value)) / 2 - here.value);
    if (!a.ok() || !b.ok() || !here.ok() || !k.ok()) {
        ErrorHandler(vb::kErrOverflow, "MeasurePocketShape ( )", vb::ErrorDescription(vb::kErrOverflow));
        return false;
    }
    // Already in the middle: a move of no steps would only wait out the
    // watch's time limit.
    if (k.value == 0) return true;
    float edgeX = 0, edgeY = 0;
    if (Search(probe, Axis::X, probe.MoveAwaySpeed, k.value, -1, edgeX, edgeY)) {
        MsgBox("An edge was found in the center of the pocket !", vbInformation, "X-Axis Error");
        return false;
    }
    // The Y searches must run on the centre line; a centring move that was
    // cut short leaves the probe anywhere.
    if (gProbe.ProbeMoveStopped || probe.LimitHit || gInterp.gProgramCancelled) {
        Halt();
        return false;
    }
    return true;
}

}  // namespace

int16_t MeasurePocketShape(int16_t shape, float seekDistance, PocketProbe& probe) {
    PocketContacts c;
    if (!FindWall(probe, Axis::X, seekDistance, 1, 0, c.p1x, c.p1y)) return 0;
    if (!FindWall(probe, Axis::X, seekDistance, -1, -1, c.p2x, c.p2y)) return 0;
    if (!CentreInX(probe, c.p1x, c.p2x)) return 0;
    if (!FindWall(probe, Axis::Y, seekDistance, 1, 0, c.p3x, c.p3y)) return 0;
    if (!FindWall(probe, Axis::Y, seekDistance, -1, -1, c.p4x, c.p4y)) return 0;

    const int16_t tool = gMachine.CurrentTool;
    const float d = tool >= 0 && tool < 100 ? gParams.ToolDiameter[tool] : 0;
    const PocketReport report = PocketShapeReport(shape == 2 ? 2 : 1, c, d);
    if (MsgBox(report.question, vbQuestion | vbYesNo, report.title) != vbYes) return 0;
    gScreen.clipboard->Clear();
    gScreen.clipboard->SetText(report.gcode);
    MsgBox(PocketCopiedText(report.gcode), vbInformation, "Collect Geometry");
    return 0;
}

}  // namespace qv
