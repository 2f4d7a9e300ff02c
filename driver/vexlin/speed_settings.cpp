// Speed (function 23) and step mode (function 25).
#include "driver/vexlin/driver_state.h"
#include "driver/vexlin/slots.h"
#include "driver/vexlin/step_timing.h"

namespace qv::vexlin {

namespace {
constexpr uint16_t kExternalClock = 0x8000;
}  // namespace

uint16_t ScaleForStepMode(uint16_t count) {
    if (g.card.outputMode == kModeCard) return count;
    if (g.timing.stepMode == 1) return static_cast<uint16_t>(count >> 1);
    if (g.timing.stepMode >= 2) return static_cast<uint16_t>(count >> 2);
    return count;
}

// Field: speed count; bit 15 set clocks moves by external pulses and leaves
// the ramp target alone.
void SetSpeed(SlotArgs& a) {
    const uint16_t value = a.Word(0);
    if (value & kExternalClock) {
        g.timing.speedCount = value;
        return;
    }
    g.timing.speedCount = g.timing.rampTarget = ScaleForStepMode(value);
}

// Field: step mode 1 to 4. Any other value is refused: it would shift the
// step subdivision by an undefined amount.
void SetStepMode(SlotArgs& a) {
    const uint8_t mode = a.Byte(0);
    if (mode < 1 || mode > 4) return;
    if (g.card.outputMode == kModeCard) {
        const int counter = mode == 1 ? 0 : mode == 2 ? 1 : 2;
        g.card.stepTimer = g.card.counter[counter];
        g.card.readBack = static_cast<uint8_t>(0xE0 | 2 << counter);
    }
    g.timing.stepMode = static_cast<uint8_t>(mode - 1);
}

}  // namespace qv::vexlin
