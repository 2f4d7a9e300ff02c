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

// One move: its axis and speed, its step counts, whether the probe check
// before it is skipped, the wait between start and watch (window events are
// processed meanwhile), and whether the watch backs off after a contact.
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
// Sets the velocity, starts the relative move, waits, and watches it with the
// window's ContactSpeed and the setup's quick-touch setting.
ProbeMoveResult RunAxisMove(FindEdgesWindow& window, const AxisMove& move);

// True when the probe reads touching now (this read also renews the
// window's LimitHit).
bool ProbeTouching(FindEdgesWindow& window);

}  // namespace qv
