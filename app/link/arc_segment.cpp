/*
 * Works out an arc's radius and raw end angles, and carries out one chord of it. A chord goes
 * through up to three stages: display of the tool position, drawing with a time estimate, and the
 * linear move. Results travel through the shared motion state, where MoveResult and MoveKeyCode
 * are merged into MoveStop.
 */
#include "app/link/arc_segment.h"

#include <cmath>

#include "app/config/run_statistics.h"
#include "app/display/state.h"
#include "app/display/tool_path.h"
#include "app/interp/state.h"
#include "app/link/linear_move.h"
#include "app/link/run_control.h"
#include "app/link/state.h"
#include "app/link/step_conversion.h"
#include "app/link/step_rates.h"
#include "app/machine/state.h"
#include "platform/clock.h"

namespace qv {

namespace {

// A value that cannot be represented leaves the result as it was.
void Store(float& result, double value) {
    const float single = static_cast<float>(value);
    if (std::isfinite(single)) result = single;
}

}  // namespace

// Start (3, 4) about centre (0, 0) gives radius 5 and angle0 = atan(4/3), about 0.927; start (-3,
// -4) gives the same angle. The radius comes from the start point alone.
void ArcRadiusAndAngles(float x0, float y0, float x1, float y1, float cx, float cy, float& radius, float& angle0,
                        float& angle1) {
    const double dx0 = static_cast<double>(x0) - cx, dy0 = static_cast<double>(y0) - cy;
    Store(radius, std::sqrt(dy0 * dy0 + dx0 * dx0));
    // The slope is a single: one that overflows is an error, not a quarter turn.
    const float slope0 = (y0 - cy) / NonZero(x0 - cx);
    if (std::isfinite(slope0)) Store(angle0, std::atan(static_cast<double>(slope0)));
    const float slope1 = (y1 - cy) / NonZero(x1 - cx);
    if (std::isfinite(slope1)) Store(angle1, std::atan(static_cast<double>(slope1)));
}

void RunArcSegment(int16_t BoardArc, int16_t& status) {
    MotionState& m = gMotion;
    // Both are cleared before events are pumped, so the last chord's result cannot stop this one
    // and anything set by an event handler is kept.
    m.MoveResult = 0;
    m.MoveKeyCode = 0;
    if (gLink.ContinuousContour) PumpEvents();
    const bool machine = gDisplay.MachineMode == 1;
    if (gDisplay.GraphicsMode == 0 && machine) {
        // The board cuts the arc and nothing is drawn, so MoveStop is left as it was.
        if (BoardArc) return;
        ExecuteLinearMove(status);
        if (RunInProgress()) m.MoveStop = m.MoveResult | m.MoveKeyCode;
        return;
    }
    if (gInterp.RunFirstMove == 1 && machine) ShowToolPosition();
    if (gInterp.RunFirstMove == 0 || gDisplay.GraphicsMode != 0) {
        const float t = EstimateMoveTime();
        gInterp.EstRunTime += t;
        if (gDisplay.GraphicsMode == 1 && !machine) AddRunTime(gMachine.CurrentTool, t);
        m.MoveKeyCode = DrawToolPath(0);
    }
    // A key code from the drawing keeps the chord from being cut, and still reaches MoveStop
    // below.
    if (machine && m.MoveKeyCode == 0 && !BoardArc) ExecuteLinearMove(status);
    if (RunInProgress()) m.MoveStop = m.MoveResult | m.MoveKeyCode;
}

}  // namespace qv
