#include "driver/vexlin/ramp_table.h"

#include "driver/vexlin/driver_state.h"
#include "driver/vexlin/slots.h"
#include "driver/vexlin/step_timing.h"

namespace qv::vexlin {

namespace {
constexpr uint16_t kExternalClock = 0x8000;
constexpr uint64_t kProductLimit = uint64_t{1} << 32;
}  // namespace

// Fields: start speed, end speed (steps per second), acceleration (steps per
// second squared). Values the table cannot be built from (a start too slow to
// time, an end below the start or beyond the timer, no acceleration, a step
// product past 32 bits) leave the previous table in force.
void BuildRampTable(SlotArgs& a) {
    const uint32_t start = a.Long(0);
    const uint32_t end = a.Long(1);
    const uint32_t accel = a.Long(2);
    if (start < kSlowestRampSpeed || end < start || end > kFastestRampSpeed || accel == 0) return;
    const uint32_t span = end - start;
    uint16_t counts[kRampLevels];
    uint32_t steps[kRampLevels];
    counts[0] = static_cast<uint16_t>(kTimerClockHz / start);
    steps[0] = 0;
    uint32_t previous = start;
    for (int i = 1; i < kRampLevels; ++i) {
        const uint32_t speed = start + static_cast<uint32_t>(uint64_t{static_cast<uint32_t>(i)} * span / 49);
        const uint64_t product = uint64_t{previous + speed} * span;
        if (product >= kProductLimit) return;
        steps[i] = steps[i - 1] + static_cast<uint32_t>(product / accel / 49 / 2);
        counts[i] = static_cast<uint16_t>(kTimerClockHz / speed);
        previous = speed;
    }
    for (int i = 0; i < kRampLevels; ++i) {
        g.timing.rampCount[i] = counts[i];
        g.timing.rampSteps[i] = steps[i];
    }
    g.timing.lastLevel = kRampLevels - 1;
}

void RampStart() {
    TimingState& t = g.timing;
    t.startCount = t.speedCount;
    t.rampLevel = 0;
    t.rampStepCounter = 0;
    if (!t.rampEnable) return;
    // Externally clocked moves follow their pulses; a ramp would overwrite
    // the clocking bit of the speed count.
    if ((t.speedCount & kExternalClock) == 0 && t.rampTarget < t.rampCount[0]) {
        t.speedCount = t.startCount = t.rampCount[0];
    } else {
        t.rampEnable = false;
    }
}

void RampUpdate(uint32_t masterTick, uint32_t longestLeft) {
    TimingState& t = g.timing;
    // With subdivision only the ticks that fall on a step of the longest axis count.
    const bool onStep = ((masterTick & 0xFFFF) & t.stepMode) == 0;
    if (t.rampDirection == kAccelerating) {
        if (onStep) ++t.rampStepCounter;
        if (t.rampLevel < t.lastLevel && t.rampStepCounter >= t.rampSteps[t.rampLevel + 1]) {
            ++t.rampLevel;
            t.speedCount = ScaleForStepMode(t.rampCount[t.rampLevel]);
            // Compared as loaded: the unscaled table count would let a subdivided
            // move run two or four times faster than its target.
            if (t.rampTarget >= t.speedCount || t.rampLevel == t.lastLevel) t.rampDirection = kCruising;
        }
    } else if (t.rampDirection == kDecelerating) {
        if (onStep && t.rampStepCounter > 0) --t.rampStepCounter;
        if (t.rampLevel > 1 && t.rampStepCounter <= t.rampSteps[t.rampLevel - 1]) {
            --t.rampLevel;
            t.speedCount = ScaleForStepMode(t.rampCount[t.rampLevel]);
        }
        if (t.rampStepCounter == 0) t.speedCount = t.startCount;
    }
    if (t.rampDirection != kDecelerating && t.rampStepCounter >= longestLeft) t.rampDirection = kDecelerating;
}

}  // namespace qv::vexlin
