/*
 * Turns the slot's axis fields into a move's state and back again. LoadAxisCounts changes no move
 * state, so a caller can still refuse; SetDirections then splits signed counts into flags and
 * magnitudes, and BeginMove must have saved the encoder mask before EndMove restores it.
 */
#include "driver/vexlin/move_setup.h"

#include "driver/vexlin/driver_state.h"
#include "driver/vexlin/step_outputs.h"

namespace qv::vexlin {

bool LoadAxisCounts(const SlotArgs& a, int64_t* counts) {
    for (int i = 0; i < kAxes; ++i) {
        counts[i] = a.SignedLong(i);
        if (g.move.absoluteMode == 1) counts[i] -= g.pos.position[i];
        // A target of 2000000000 from position -1000000000 needs 3000000000 steps and is refused.
        // INT32_MIN is refused too, keeping the range symmetric.
        if (counts[i] > INT32_MAX || counts[i] < -INT32_MAX) return false;
    }
    if (g.card.outputMode == kModePhase) counts[3] = 0;
    return true;
}

void BeginMove() {
    MoveState& m = g.move;
    m.status = kStatusDone;
    m.limitHit = m.abort = m.holding = false;
    m.holdAllowed = m.feedHoldMode == 1;
    m.savedAxisMask = g.encoder.axisMask;
    for (uint8_t& s : g.out.stepped) s = 0;
}

void SetDirections(const int64_t* counts) {
    for (int i = 0; i < kAxes; ++i) {
        g.out.direction[i] = counts[i] < 0 ? kNegative : 0;
        g.move.count[i] = static_cast<uint32_t>(counts[i] < 0 ? -counts[i] : counts[i]);
    }
    if (g.card.outputMode != kModePhase) OutputDirections();
}

void EndMove() {
    g.encoder.axisMask = g.move.savedAxisMask;
    g.move.externalClock = kClockTimer;
}

void StoreAxisCounts(SlotArgs& a) {
    for (int i = 0; i < kAxes; ++i) {
        const int64_t left = g.move.count[i];
        // Thirty steps left in the negative direction are returned as -30.
        a.SetSignedLong(i, static_cast<int32_t>((g.out.direction[i] & kNegative) ? -left : left));
    }
}

}  // namespace qv::vexlin
