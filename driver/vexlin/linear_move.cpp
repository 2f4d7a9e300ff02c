// Straight moves (function 14) and the absolute and feed-hold switches (10, 9).
#include <algorithm>
#include <cstdlib>

#include "driver/vexlin/backlash_move.h"
#include "driver/vexlin/card_ports.h"
#include "driver/vexlin/driver_state.h"
#include "driver/vexlin/move_setup.h"
#include "driver/vexlin/ramp_table.h"
#include "driver/vexlin/slots.h"
#include "driver/vexlin/step_loop.h"

namespace qv::vexlin {

namespace {

constexpr uint16_t kExternalClock = 0x8000;

struct SavedTiming {
    uint16_t speed;
    uint8_t stepMode;
    uint16_t stepTimer;
    uint8_t readBack;
};

SavedTiming SaveTiming() { return {g.timing.speedCount, g.timing.stepMode, g.card.stepTimer, g.card.readBack}; }

void RestoreTiming(const SavedTiming& s) {
    g.timing.speedCount = s.speed;
    g.timing.stepMode = s.stepMode;
    g.card.stepTimer = s.stepTimer;
    g.card.readBack = s.readBack;
}

// Doubling or quadrupling a large count must not reach bit 15, which would
// turn a timed move into one that waits for external pulses.
uint16_t Unscaled(uint16_t count, uint8_t stepMode) {
    const uint32_t scaled = uint32_t{count} << (stepMode == 1 ? 1 : 2);
    return static_cast<uint16_t>(scaled > 0x7FFF ? 0x7FFF : scaled);
}

}  // namespace

// Field: absolute targets on (low byte 1).
void SetAbsoluteMode(SlotArgs& a) { g.move.absoluteMode = a.Byte(0); }
// Field: the stop input pauses moves instead of ending them (low byte 1).
void SetFeedHoldMode(SlotArgs& a) { g.move.feedHoldMode = a.Byte(0); }

// Fields: signed step counts (or targets) of axes 1 to 4, in/out; status out.
void LinearMove(SlotArgs& a) {
    MoveState& m = g.move;
    TimingState& t = g.timing;
    if (!CardReady() || t.speedCount == 0) {
        a.SetWord(4, kStatusRefused);
        return;
    }
    int64_t counts[kMaster] = {};
    if (!LoadAxisCounts(a, counts)) {
        a.SetWord(4, kStatusRefused);
        return;
    }
    const bool external = t.speedCount & kExternalClock;
    int moving = 0;
    uint64_t largest = 0;
    for (const int64_t c : counts) {
        moving += c != 0;
        largest = std::max<uint64_t>(largest, static_cast<uint64_t>(std::llabs(c)));
    }
    const bool oneAxis = moving == 1 && t.stepMode != 0;
    const uint64_t master = external || oneAxis ? largest : largest << Subdivision();
    if (master > kLargestMaster) {
        a.SetWord(4, kStatusRefused);
        return;
    }

    t.rampEnable = true;
    BeginMove();
    RampStart();
    SetDirections(counts);
    BacklashPreMove();
    SavedTiming saved{};
    bool timingSaved = false;
    if (m.status == kStatusDone) {
        t.rampDirection = t.rampEnable ? kAccelerating : kCruising;
        saved = SaveTiming();
        timingSaved = true;
        m.count[kMaster] = static_cast<uint32_t>(master);
        if (oneAxis) {
            if (g.card.outputMode != kModeCard) {
                if (!external) t.speedCount = Unscaled(t.speedCount, t.stepMode);
            } else {
                g.card.stepTimer = g.card.counter[0];
                g.card.readBack = 0xE2;
            }
            t.stepMode = 0;
        }
        if (external) m.externalClock = kClockExternal;
        SortMasterFirst();
        StepLoop();
    }
    EndMove();
    if (timingSaved) RestoreTiming(saved);
    a.SetWord(4, m.status);
    StoreAxisCounts(a);
}

}  // namespace qv::vexlin
