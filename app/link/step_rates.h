#pragma once
// Feeds into step rates by the dominant axis, the vector velocity of jog,
// probe and move-to-point moves, and the estimate of a move's duration.
#include <cstdint>

#include "app/vb/vb.h"

namespace qv {

// Steps of a coming move in axis order X, Y, Z, A.
struct MoveSteps {
    int32_t x = 0, y = 0, z = 0, a = 0;
};

// The step rate of a feed: speed x steps per unit of the dominant axis x the
// dominant distance / the X-Y-Z length. The axis with the most steps
// dominates; ties go to X, then Y. A rotary fourth axis moving alone runs at
// VRate. The result is capped at MaxStepRate and otherwise rounded (ties to
// even). `integerStepsPerUnit` rounds the steps per unit to whole numbers
// first (the duration estimate does). A zero length multiplies without
// dividing. Error 6 when the rate cannot be rounded.
struct DominantRate {
    double stepsPerUnit = 0;      // of the dominant axis
    double dominantDistance = 0;  // |distance| along it
    vb::Checked<int32_t> rate;
};
DominantRate DominantAxisRate(float speed, float dx, float dy, float dz, const MoveSteps& steps,
                              bool integerStepsPerUnit);

// Converts the distances to steps (with the carry), returns 0 at once for a
// move without steps, else sets Axis4SpindleRate (capped at maxrampedspeed)
// and RateDivisor, sends the velocity command and reads "V" unless the move
// is being buffered. Returns a run-time error number, 0 when none.
int SetVectorVelocity(float speed, float dx, float dy, float dz, float da);

// The velocity of a rapid move: maxrampedspeed (raised to the controller's
// lowest rate) becomes the move rate and RateDivisor its divisor (-1 with the
// external cut-speed control); sends it and reads "V".
void SetRapidVelocity();

// The step rate of the fourth axis turning the spindle's speed control: the
// rate last set (Axis4SpindleRate); before any was set since start-up, the
// rapid rate, at which a move without a feed of its own goes. Raised to the
// controller's lowest rate (the QB710 refuses a rate of 0), and kept in
// Axis4SpindleRate as the rate the board now moves at.
int32_t SpindleAxisRate();

// Estimated duration in seconds of a move by the given distances in the
// current units at FeedRate (GCode 0: rapid at maxrampedspeed; GCode 2 and 3:
// arcs, at most maxspeed), including the ramp time above maxspeed. Sets
// RateDivisor. 0 for a move without length.
float EstimateMoveTimeFor(float dx, float dy, float dz, float da);
// The same for the current move: to the target less the coordinate offsets,
// from the drawn tool position in graphic mode, else from the machine position.
float EstimateMoveTime();

}  // namespace qv
