/*
 * Turns one single-axis request into a velocity, a start and a watch, in that order, with the
 * input number, limit flag and contact speed taken from the shared find-edges window state. A
 * velocity error or an empty move returns early, with no contact reported.
 */
#include "app/probe/axis_probe_move.h"

#include "app/link/step_rates.h"
#include "app/probe/edges_window_needs.h"
#include "app/probe/probe_search.h"
#include "app/prompts/wait_time.h"

namespace qv {

AxisProbeResult MoveProbeAlongAxis(const AxisProbeMove& move) {
    AxisProbeResult result;
    FindEdgesWindow& w = FindEdgesState();
    // A pure axis direction of 10000 units: the step rate is the speed times
    // that axis's steps per unit.
    const float along = 10000;
    // Per minute to per second: a speed of 120 gives 2.
    const float v = move.speed / 60;
    result.error = SetVectorVelocity(v, move.axis == ProbeAxis::X ? along : 0, move.axis == ProbeAxis::Y ? along : 0,
                                     move.axis == ProbeAxis::Z ? along : 0, 0);
    if (result.error) return result;
    const int32_t x = move.axis == ProbeAxis::X ? move.steps : 0;
    const int32_t y = move.axis == ProbeAxis::Y ? move.steps : 0;
    const int32_t z = move.axis == ProbeAxis::Z ? move.steps : 0;
    const int32_t watch = move.watchStepsGiven ? move.watchSteps : move.steps;
    // Both counts must be 0 to skip: with 0 steps but a watch count of 1, the move is still
    // started and watched.
    if (move.steps == 0 && watch == 0) return result;
    StartProbeMove(w.InputNumber, w.LimitHit, x, y, z, move.skipProbeCheck);
    if (move.settleSeconds > 0) WaitTime(move.settleSeconds, 1);
    result.touched = WaitForEdge(w.InputNumber, w.LimitHit, w.ContactSpeed, move.axis == ProbeAxis::X ? watch : 0,
                                 move.axis == ProbeAxis::Y ? watch : 0, move.axis == ProbeAxis::Z ? watch : 0,
                                 move.backOff, result.edgeX, result.edgeY);
    return result;
}

}  // namespace qv
