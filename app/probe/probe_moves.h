#pragma once
// One probe move of the find-part-edges searches along a single axis: its
// velocity, the start and the watch, with the window's probe input, limit
// flag and contact speed.
#include <cstdint>

namespace qv {

class FindEdgesWindow;

// Sets the velocity of a move along one axis ('X', 'Y' or 'Z') at
// `unitsPerMinute`, as the rate of a pure move of 10000 units along it.
void SetAxisVelocity(char axis, float unitsPerMinute);

struct ProbeMoveResult {
    int16_t touched = 0;  // -1 when the probe touched on the way
    float edgeX = 0, edgeY = 0;
};

// Sets the velocity along `axis`, starts the relative move (xSteps, ySteps,
// zSteps), waits `settleSeconds` with window events processed when it is
// above 0, and watches the move with the window's ContactSpeed, backing off
// when `backOff` is set. The watch gets the step counts that `watchSteps`
// gives when set (a count computed again), else the move's.
struct AxisMove {
    char axis = 'X';
    float unitsPerMinute = 0;
    int32_t xSteps = 0, ySteps = 0, zSteps = 0;
    int16_t skipProbeCheck = 0;
    float settleSeconds = 0;
    int16_t backOff = -1;
    // The counts the watch gets, when they are computed again.
    bool watchStepsGiven = false;
    int32_t watchX = 0, watchY = 0, watchZ = 0;
};
ProbeMoveResult RunAxisMove(FindEdgesWindow& window, const AxisMove& move);

// True when the probe reads touching now (this read also renews the
// window's LimitHit).
bool ProbeTouching(FindEdgesWindow& window);

}  // namespace qv
