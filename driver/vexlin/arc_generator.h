#pragma once
// The midpoint circle generator of circular moves, one quadrant at a time.
#include <cstdint>

namespace qv::vexlin {

// One step of the two plane axes by (a, b), each -1, 0 or +1; false when the
// arc must stop (a status or a limit).
using ArcStepFn = bool (*)(int a, int b);

struct ArcResult {
    int64_t travelledA = 0;
    int64_t travelledB = 0;
};

// Steps from the start to the end point: centre (p1, p2) and end (p3, p4)
// relative to the start; `direction` 1 clockwise, -1 counter-clockwise. Stops
// at the end, one quadrant past the end's quadrant, when it starts to move
// away from the end close to it, or when `step` answers false. The
// arithmetic is 64-bit, so no input can overflow it.
ArcResult RunArcGenerator(int64_t p1, int64_t p2, int64_t p3, int64_t p4, int direction, ArcStepFn step);

// The diagonal step of the start quadrant (the directions of the first step).
void StartDiagonal(int64_t p1, int64_t p2, int direction, int* a, int* b);

}  // namespace qv::vexlin
