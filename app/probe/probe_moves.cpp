/*
 * Runs a probe move along one axis in a fixed order: velocity, start, optional wait, watch. The
 * start and the watch share the window's LimitHit, and the edge position comes back in the result.
 */
#include "app/probe/probe_moves.h"

#include "app/link/step_rates.h"
#include "app/probe/find_edges_window.h"
#include "app/probe/probe_search.h"
#include "app/prompts/wait_time.h"

namespace qv {

void SetAxisVelocity(char axis, float unitsPerMinute) {
    // Per minute becomes per second: 300 gives 5.
    const float v = unitsPerMinute / 60;
    SetVectorVelocity(v, axis == 'X' ? 10000.0f : 0.0f, axis == 'Y' ? 10000.0f : 0.0f,
                      axis == 'Z' ? 10000.0f : 0.0f, 0);
}

ProbeMoveResult RunAxisMove(FindEdgesWindow& window, const AxisMove& move) {
    SetAxisVelocity(move.axis, move.unitsPerMinute);
    StartProbeMove(window.InputNumber, window.LimitHit, move.xSteps, move.ySteps, move.zSteps, move.skipProbeCheck);
    if (move.settleSeconds > 0) WaitTime(move.settleSeconds, 1);
    ProbeMoveResult r;
    const bool again = move.watchStepsGiven;
    r.touched = WaitForEdge(window.InputNumber, window.LimitHit, window.ContactSpeed, again ? move.watchX : move.xSteps,
                            again ? move.watchY : move.ySteps, again ? move.watchZ : move.zSteps, move.backOff,
                            r.edgeX, r.edgeY);
    return r;
}

// An input that cannot be read also gives 0 and so counts as touching.
bool ProbeTouching(FindEdgesWindow& window) { return ProbeIsClear(window.InputNumber, window.LimitHit) == 0; }

}  // namespace qv
