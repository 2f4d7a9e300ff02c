/*
 * Makes the extra steps that take up drive play ahead of a real move. Take-up amounts replace the
 * move's counts in the shared move state, a master count is set over them, and the ordinary step
 * loop runs. The amounts are then given back, and last the counts are restored or cleared.
 */
#include "driver/vexlin/backlash_move.h"

#include "driver/vexlin/driver_state.h"
#include "driver/vexlin/positions.h"
#include "driver/vexlin/step_loop.h"
#include "driver/vexlin/step_outputs.h"

namespace qv::vexlin {

namespace {

constexpr uint16_t kExternalClock = 0x8000;

bool Negative(int axis) { return g.out.direction[axis - 1] & kNegative; }

// The master count over the take-up counts now in place, as a move sets it.
void SetTakeUpMaster() {
    MoveState& m = g.move;
    // The old master would otherwise take part in the sort and could be picked as the largest axis
    // count.
    m.count[kMaster] = 0;
    SortCounts();
    const uint32_t largest = m.count[m.order[0]];
    if (g.timing.speedCount & kExternalClock) {
        m.count[kMaster] = largest;
        m.externalClock = kClockExternal;
    } else {
        // With a largest count of 12 and a shift of 2, the master is 48.
        m.count[kMaster] = largest << Subdivision();
    }
    SortMasterFirst();
}

void GiveBackAll() {
    // Reads the take-up amounts from the counts, so it must run before they are overwritten.
    for (int axis = 1; axis <= kAxes; ++axis) {
        if (g.move.count[axis - 1] != 0) GiveBackTakeUp(axis, Negative(axis), g.move.count[axis - 1]);
    }
}

}  // namespace

void BacklashPreMove() {
    if (!g.pos.compensation) return;
    MoveState& m = g.move;
    const bool ramps = g.timing.rampEnable;
    g.timing.rampEnable = false;
    uint32_t saved[5];
    for (int i = 0; i < 5; ++i) saved[i] = m.count[i];
    for (int axis = 1; axis <= kAxes; ++axis) {
        m.count[axis - 1] = saved[axis - 1] == 0 ? 0 : TakeUpBacklash(axis, Negative(axis));
    }
    SetTakeUpMaster();
    m.movingCount = 5;  // all four axes follow
    StepLoop();
    GiveBackAll();
    for (int i = 0; i < 5; ++i) m.count[i] = saved[i];
    g.timing.rampEnable = ramps;
}

void AxisTakeUp(int axis) {
    if (!g.pos.compensation) return;
    MoveState& m = g.move;
    // The master comes from the largest count, so leftovers of other axes must go.
    for (uint32_t& c : m.count) c = 0;
    m.circular = false;
    if (g.card.outputMode != kModePhase) OutputDirections();
    m.count[axis - 1] = TakeUpBacklash(axis, Negative(axis));
    SetTakeUpMaster();
    StepLoop();
    GiveBackAll();
    for (uint32_t& c : m.count) c = 0;
    m.circular = true;
}

}  // namespace qv::vexlin
