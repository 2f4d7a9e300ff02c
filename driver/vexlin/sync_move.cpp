// Synchronised moves (function 21): the axes' steps spread over a number of
// external pulses, started by the index pulse and N further pulses.
#include <algorithm>
#include <cstdlib>

#include "driver/vexlin/backlash_move.h"
#include "driver/vexlin/card_ports.h"
#include "driver/vexlin/driver_state.h"
#include "driver/vexlin/move_setup.h"
#include "driver/vexlin/slots.h"
#include "driver/vexlin/step_loop.h"
#include "driver/vexlin/step_timing.h"

namespace qv::vexlin {

namespace {

constexpr int kMasterField = 4;
constexpr int kPulsesField = 5;
constexpr int kStatusField = 6;

// The index pulse, then `pulses` rising edges of the external pulse input;
// answers the edges still to come (0 when all came).
uint16_t WaitForStart(uint16_t pulses) {
    if (!WaitPort1Edge(kIndexBit, nullptr, EdgeWait::WithKeys)) return pulses;
    while (pulses > 0) {
        if (!WaitPort1Edge(kExternalPulseBit, nullptr, EdgeWait::WithKeys)) return pulses;
        --pulses;
    }
    return 0;
}

}  // namespace

// Fields: axis counts 1 to 4, master count, index pulse count N (in/out);
// status out. The master count must be above every axis count.
void SyncMove(SlotArgs& a) {
    MoveState& m = g.move;
    int64_t counts[kMaster] = {};
    const int64_t master = a.SignedLong(kMasterField);
    bool valid = CardReady() && LoadAxisCounts(a, counts);
    for (int i = 0; valid && i < kAxes; ++i) valid = master > std::llabs(counts[i]);
    if (!valid) {
        a.SetWord(kStatusField, kStatusRefused);
        return;
    }
    uint16_t pulses = a.Word(kPulsesField);
    BeginMove();
    SetDirections(counts);
    m.count[kMaster] = static_cast<uint32_t>(master);
    m.externalClock = kClockExternal;
    BacklashPreMove();
    if (m.status == kStatusDone) {
        m.count[kMaster] = static_cast<uint32_t>(master);
        SortCounts();
        m.externalClock = kClockAfterIndex;
        pulses = WaitForStart(pulses);
        if (!PacingLost() && m.status == kStatusDone) StepLoop();
    }
    EndMove();
    StoreAxisCounts(a);
    a.SetLong(kMasterField, m.count[kMaster]);
    a.SetWord(kPulsesField, pulses);
    a.SetWord(kStatusField, m.status);
}

}  // namespace qv::vexlin
