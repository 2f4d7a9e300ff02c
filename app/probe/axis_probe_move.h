#pragma once
// One probe move along a single axis, as the find-part-edges searches make
// them: the velocity of a pure move along the axis, the move, an optional
// settling wait, and the watch at the window's contact speed with quick touch
// left to the setup.
#include <cstdint>

namespace qv {

enum class ProbeAxis { X, Y, Z };

struct AxisProbeMove {
    ProbeAxis axis = ProbeAxis::X;
    float speed = 0;             // units per minute
    int32_t steps = 0;           // signed, relative
    // The count the watch is given, when it is computed again after the
    // start (the step rounding carries from call to call): else `steps`.
    bool watchStepsGiven = false;
    int32_t watchSteps = 0;
    int16_t skipProbeCheck = 0;  // flag
    float settleSeconds = 0;     // wait with events between start and watch
    int16_t backOff = -1;        // flag
};

struct AxisProbeResult {
    int16_t touched = 0;         // flag
    float edgeX = 0, edgeY = 0;
    int error = 0;               // run-time error of the velocity, 0 none
};

// A move without steps is neither started nor watched: nothing would move,
// and the watch of a move that never moves ends only at its time limit,
// a minute with the window frozen. It counts as a move without contact.
AxisProbeResult MoveProbeAlongAxis(const AxisProbeMove& move);

}  // namespace qv
