// Positions (functions 6 and 13) and the backlash settings (3 and 5).
#include "driver/vexlin/positions.h"

#include "driver/vexlin/driver_state.h"
#include "driver/vexlin/slots.h"

namespace qv::vexlin {

namespace {

void ResetPendingTakeUps() {
    for (int i = 0; i < kAxes; ++i) g.pos.pending[i] = g.pos.takeUpState[i] == 1 ? g.pos.backlash[i] : 0;
}

// Positions are 32-bit counters: they wrap rather than overflow.
int32_t Add(int32_t position, int64_t delta) {
    return static_cast<int32_t>(static_cast<uint32_t>(position) + static_cast<uint32_t>(delta));
}

}  // namespace

void UpdatePosition(int axis) {
    const bool negative = g.out.direction[axis - 1] & kNegative;
    g.pos.position[axis - 1] = Add(g.pos.position[axis - 1], negative ? -1 : 1);
}

uint32_t TakeUpBacklash(int axis, bool negative) {
    uint16_t& pending = g.pos.pending[axis - 1];
    const uint16_t backlash = g.pos.backlash[axis - 1];
    uint32_t steps = 0;
    if (negative) {
        steps = pending;
        pending = 0;
    } else {
        steps = backlash > pending ? backlash - pending : 0;
        pending = backlash;
    }
    return steps;
}

void GiveBackTakeUp(int axis, bool negative, uint32_t notMade) {
    uint16_t& pending = g.pos.pending[axis - 1];
    if (negative) {
        pending = static_cast<uint16_t>(pending + notMade);
    } else {
        pending = static_cast<uint16_t>(notMade > pending ? 0 : pending - notMade);
    }
}

void CorrectJogPositions(int32_t* positions, const int32_t* start) {
    for (int i = 0; i < kAxes; ++i) {
        int64_t moved = int64_t{positions[i]} - start[i];
        uint16_t& pending = g.pos.pending[i];
        while (moved > 0 && pending < g.pos.backlash[i]) {
            ++pending;
            --moved;
            positions[i] = Add(positions[i], -1);
        }
        while (moved < 0 && pending > 0) {
            --pending;
            ++moved;
            positions[i] = Add(positions[i], 1);
        }
    }
}

// Fields: backlash of axes 1 to 4 in steps. Four zeros switch compensation
// off and leave the pending take-ups as they are.
void SetBacklash(SlotArgs& a) {
    bool any = false;
    for (int i = 0; i < kAxes; ++i) {
        g.pos.backlash[i] = a.Word(i);
        any = any || g.pos.backlash[i] != 0;
    }
    g.pos.compensation = any;
    if (any) ResetPendingTakeUps();
}

// Fields: take-up state of axes 1 to 4 (1: taken up towards positive).
void SetBacklashState(SlotArgs& a) {
    for (int i = 0; i < kAxes; ++i) g.pos.takeUpState[i] = a.Byte(i);
    ResetPendingTakeUps();
}

// Fields out: positions of axes 1 to 4 without the play taken up.
void GetPositions(SlotArgs& a) {
    for (int i = 0; i < kAxes; ++i) {
        const PositionState& p = g.pos;
        const int64_t offset = p.takeUpState[i] == 1 ? int64_t{p.backlash[i]} - p.pending[i] : -int64_t{p.pending[i]};
        a.SetSignedLong(i, Add(p.position[i], offset));
    }
}

// Fields: positions of axes 1 to 4.
void SetPositions(SlotArgs& a) {
    for (int i = 0; i < kAxes; ++i) g.pos.position[i] = a.SignedLong(i);
    ResetPendingTakeUps();
}

}  // namespace qv::vexlin
