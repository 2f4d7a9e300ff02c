/*
 * Turns per-axis step requests into signals on port 0. OutputDirections must run first, because
 * RequestStep merges its stored image into the pending byte. PulseAndVerify then sends that byte,
 * books the positions of the axes that stepped and runs the encoder check. An axis stopped by its
 * limit adds no bits, so its position stays as it was.
 */
#include "driver/vexlin/step_outputs.h"

#include <algorithm>

#include "driver/vexlin/card_ports.h"
#include "driver/vexlin/driver_state.h"
#include "driver/vexlin/encoder_check.h"
#include "driver/vexlin/positions.h"
#include "driver/vexlin/slots.h"
#include "driver/vexlin/step_timing.h"

namespace qv::vexlin {

void OutputDirections() {
    uint8_t image = 0;
    for (int axis = 1; axis <= kAxes; ++axis) {
        if (g.out.direction[axis - 1] & kNegative) image |= DirectionBit(axis);
    }
    g.out.directionImage = image;
    WritePort(0, image);
    DelayMicroseconds(kDirectionSettleUs);
}

bool CheckLimits(int axis, uint8_t limits) {
    if (limits == 0) return false;
    const bool negative = g.out.direction[axis - 1] & kNegative;
    // The limit byte shares port 0's layout: the direction bit's place holds the negative limit,
    // the step bit's place the positive one.
    const uint8_t bit = negative ? DirectionBit(axis) : StepBit(axis);
    if ((limits & bit) == 0) return false;
    // Axis 3 gives 5 going negative and 6 going positive.
    g.move.status = static_cast<uint8_t>(negative ? 2 * axis - 1 : 2 * axis);
    g.move.limitHit = true;
    return true;
}

void RequestStep(int axis, uint8_t limits) {
    if (CheckLimits(axis, limits)) return;
    g.out.pendingStep |= g.out.directionImage | StepBit(axis);
    g.out.stepped[axis - 1] = 1;
}

void OutputStepPulse() {
    WritePort(0, g.out.pendingStep);
    DelayMicroseconds(g.timing.pulseWidth);
    WritePort(0, g.out.pendingStep & kDirectionBits);
}

void PulseAndVerify() {
    OutputStepPulse();
    for (int axis = 1; axis <= kAxes; ++axis) {
        if (g.out.pendingStep & StepBit(axis)) UpdatePosition(axis);
    }
    VerifyFollowing();
    // Cleared last, since the loop above reads it to find the stepped axes.
    g.out.pendingStep = 0;
}

// Field: pulse width in microseconds, kept within 4 to 10,000: below 4 the
// delay has nothing to wait, and a longer pulse would hold interrupts off
// for more than a timer period.
void SetPulseWidth(SlotArgs& a) {
    g.timing.pulseWidth = std::clamp(a.Long(0), kShortestPulseUs, kLongestPulseUs);
}

}  // namespace qv::vexlin
