#include "app/probe/edge_searches.h"

#include "app/config/product.h"
#include "app/config/state.h"
#include "app/link/return_to_start.h"
#include "app/link/step_conversion.h"
#include "app/machine/state.h"
#include "app/probe/axis_counters.h"
#include "app/probe/find_edges_window.h"
#include "app/probe/probe_moves.h"
#include "app/probe/probe_search.h"
#include "app/screen.h"
#include "app/vb/vb.h"

namespace qv {

namespace {

constexpr const char* kSafeLocation = "Please exit and jog the probe to a safe location, then retry this operation.";

// What differs between the three single-axis searches.
struct AxisSearch {
    char axis;
    const char* noEdgeText;
    const char* noEdgeTitle;
};
constexpr AxisSearch kX{'X', "No edge was found along the X-axis !", "X-Axis"};
constexpr AxisSearch kY{'Y', "No edge was found along the Y-axis !", "Y-Axis"};
constexpr AxisSearch kZ{'Z', "The surface of the part was not found !", "Z-Axis"};

// A search's speed: out of 0 to 30 (exclusive of 0) it moves at 5.
float SearchSpeed(float speed) { return speed <= 0 || speed > 30 ? 5.0f : speed; }

int16_t ToolNumber() { return gMachine.CurrentTool; }

float ProbeRadius() {
    const int16_t tool = ToolNumber();
    if (tool < 0 || tool > 99) return 0;
    return gParams.ToolDiameter[tool] / 2;
}

// Moves along the axis by `steps` and watches for contact without quick
// touch, so that a found edge is touched a last time by the creep.
int16_t SearchAlong(FindEdgesWindow& w, const AxisSearch& s, int32_t steps, float speed) {
    const int32_t x = s.axis == 'X' ? steps : 0, y = s.axis == 'Y' ? steps : 0, z = s.axis == 'Z' ? steps : 0;
    SetAxisVelocity(s.axis, SearchSpeed(speed));
    StartProbeMove(w.InputNumber, w.LimitHit, x, y, z, 0);
    float edgeX = 0, edgeY = 0;
    return WaitForEdge(w.InputNumber, w.LimitHit, w.ContactSpeed, x, y, z, -1, edgeX, edgeY, 0);
}

// X or Y: the probe centre stands one radius before the edge.
int16_t FindSideEdge(FindEdgesWindow& w, const AxisSearch& s, int32_t steps, float speed, int16_t counterMode) {
    const int16_t found = SearchAlong(w, s, steps, speed);
    if (found == 0) {
        MsgBox(s.noEdgeText, vbInformation, s.noEdgeTitle);
        return found;
    }
    if (counterMode >= kCounterFindOnly) return found;
    // Approaching the left (front) edge in + the centre stops short of it by
    // a radius: the edge becomes 0 when the centre reads minus the radius.
    const bool towardsPlus = s.axis == 'X' ? w.c.optXPos.value : w.c.OptYPos.value;
    const float value = towardsPlus ? -ProbeRadius() : ProbeRadius();
    const std::string axis(1, s.axis);
    if (counterMode == kCounterAsk) {
        const std::string text = "Edge was found on the " + axis + "-Axis!\r\n\r\nWould you like to set the " + axis +
                                 "-Axis Counter to " + vb::PlainNumber(value) +
                                 " (one-half probe diameter) for Tool #" + vb::PlainNumber(ToolNumber()) + " ?";
        if (MsgBox(text, vbYesNo + vbInformation, kAppTitle) != vbYes) return found;
    }
    SetAxisCounter(axis, value);
    return found;
}

// One step of the corner search that may end it: a probe still touching
// (with `message` when one is given), then a limit input, then a cancel key.
bool CornerStepEnds(FindEdgesWindow& w, const char* message, const char* title) {
    if (message != nullptr && ProbeTouching(w)) {
        if (*message) MsgBox(message, vbExclamation, title);
        return true;
    }
    return w.EndedByLimitOrCancel();
}

const std::string kProcessStopped = "Process stopped !\r\n\r\n";
const std::string kAfterUp = kProcessStopped +
                             "After moving the Z-Axis up, the probe is either still deflected or is not functioning."
                             "\r\n\r\n" + kSafeLocation;
const std::string kAfterDown = kProcessStopped +
                               "After moving the Z-Axis down, the probe is either still deflected or is not "
                               "functioning.The probe should not be over the surface of the part at this stage."
                               "\r\n\r\n" + kSafeLocation;
const std::string kAfterClearance = kProcessStopped +
                                    "After moving the X-Axis to obtain clearance, the probe is either still deflected "
                                    "or is not functioning.\r\n\r\n" + kSafeLocation;

int32_t Sign(int32_t v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }
int32_t Abs(int32_t v) { return v < 0 ? -v : v; }

}  // namespace

int16_t FindXEdge(FindEdgesWindow& window, int32_t steps, float speed, int16_t counterMode) {
    return FindSideEdge(window, kX, steps, speed, counterMode);
}

int16_t FindYEdge(FindEdgesWindow& window, int32_t steps, float speed, int16_t counterMode) {
    return FindSideEdge(window, kY, steps, speed, counterMode);
}

int16_t FindZSurface(FindEdgesWindow& window, int32_t steps, float speed, int16_t counterMode) {
    const int16_t found = SearchAlong(window, kZ, steps, speed);
    if (found == 0) {
        MsgBox(kZ.noEdgeText, vbInformation, kZ.noEdgeTitle);
        return found;
    }
    if (counterMode == kCounterAsk) {
        const std::string text = "Edge was found on the Z-Axis!\r\n\r\nWould you like to set the Z-Axis Counter to 0 "
                                 "for Tool #" + vb::PlainNumber(ToolNumber()) + " ?";
        if (MsgBox(text, vbYesNo + vbInformation, kAppTitle) != vbYes) return found;
    }
    SetAxisCounter("Z", 0);
    return found;
}

void FindCorner(FindEdgesWindow& w, int32_t xSteps, int32_t ySteps, int32_t zSteps) {
    const char* zTitle = "Error on Z-Axis";
    const char* xTitle = "Error on X-Axis";
    // Z 0 on the top surface.
    if (FindZSurface(w, zSteps, 2, -1) == 0) return;
    if (w.EndedByLimitOrCancel()) return;
    // Up 0.1 off the surface.
    AxisMove up;
    up.axis = 'Z';
    up.unitsPerMinute = w.MoveAwaySpeed;
    up.zSteps = DistToStepsZ(0.1f).value;
    up.skipProbeCheck = -1;
    up.settleSeconds = 0.2f;
    RunAxisMove(w, up);
    if (CornerStepEnds(w, kAfterUp.c_str(), zTitle)) return;
    // Off the part in X.
    AxisMove off;
    off.unitsPerMinute = w.MoveAwaySpeed;
    off.xSteps = -xSteps;
    RunAxisMove(w, off);
    if (CornerStepEnds(w, "", nullptr)) return;
    // Down beside the part, DepthBelowSurface below the top.
    AxisMove down;
    down.axis = 'Z';
    down.unitsPerMinute = w.ContactSpeed;
    down.zSteps = DistToStepsZ(-0.1f - w.DepthBelowSurface).value;
    down.skipProbeCheck = -1;
    down.backOff = 0;
    RunAxisMove(w, down);
    if (CornerStepEnds(w, kAfterDown.c_str(), xTitle)) return;
    // The X edge: X becomes plus or minus the probe radius.
    if (FindXEdge(w, xSteps, w.ContactSpeed, -1) == 0) return;
    if (w.EndedByLimitOrCancel()) return;
    // Clear of the X edge by 0.1.
    AxisMove clear;
    clear.unitsPerMinute = w.MoveAwaySpeed;
    clear.xSteps = -Sign(xSteps) * Abs(DistToStepsX(0.1f).value);
    clear.skipProbeCheck = -1;
    clear.settleSeconds = 0.2f;
    clear.watchStepsGiven = true;
    clear.watchX = -Sign(xSteps) * Abs(DistToStepsX(0.1f).value);
    RunAxisMove(w, clear);
    if (CornerStepEnds(w, kAfterClearance.c_str(), xTitle)) return;
    // Off the part in Y.
    AxisMove offY;
    offY.axis = 'Y';
    offY.unitsPerMinute = w.MoveAwaySpeed;
    offY.ySteps = -ySteps;
    offY.skipProbeCheck = -1;
    RunAxisMove(w, offY);
    if (CornerStepEnds(w, "", nullptr)) return;
    // Back in X by 0.2, 0.1 past the X touch point, so that the Y edge is
    // probed just inside the X edge.
    AxisMove back;
    back.unitsPerMinute = w.MoveAwaySpeed;
    back.xSteps = Sign(xSteps) * Abs(DistToStepsX(0.2f).value);
    back.skipProbeCheck = -1;
    back.watchStepsGiven = true;
    back.watchX = Sign(xSteps) * Abs(DistToStepsX(0.2f).value);
    RunAxisMove(w, back);
    if (w.EndedByLimitOrCancel()) return;
    // The Y edge.
    if (FindYEdge(w, ySteps, w.ContactSpeed, -1) == 0) return;
    if (w.EndedByLimitOrCancel()) return;
    int16_t status = 0;
    ReturnToStart(status);
}

}  // namespace qv
