/*
 * Steps one axis at a time for the keyboard and pendant jogs. A caller brackets its work with
 * JogStart and JogEnd: the first saves and clears the encoder axis mask and notes the start
 * positions and encoder readings, which the second needs to settle the final positions. In
 * between, the direction flag must be set, by JogKeyMap or the caller, before JogAxis or JogTap
 * steps. The shared timerFault flag is the way out when the timer stops answering: the debounce,
 * the steps and the taps all give up on it.
 */
#include "driver/vexlin/jog_axis.h"

#include "driver/vexlin/card_ports.h"
#include "driver/vexlin/driver_state.h"
#include "driver/vexlin/encoder_check.h"
#include "driver/vexlin/phase_outputs.h"
#include "driver/vexlin/positions.h"
#include "driver/vexlin/step_outputs.h"
#include "driver/vexlin/step_timing.h"

namespace qv::vexlin {

namespace {

constexpr uint8_t kKeypadPlus = 0x4E;
constexpr uint8_t kKeypadMinus = 0x4A;
constexpr uint16_t kDebounceCount = 32000;

// The key table's fields in the order they are searched: axis 1 -, 1 +,
// 2 -, 2 +, 3 -, 3 +, 4 -, 4 +.
constexpr int kSearchField[8] = {1, 0, 2, 3, 4, 5, 6, 7};

// On the pendant any data bit at 0 counts as held, not just the button that began the jog. On the
// keyboard bit 7 of the latest scan code marks a release.
bool Held() {
    if (g.jog.pendantMode) return Io().In8(g.jog.pendantPort) != 0xFF;
    return (g.shell.lastScanCode & 0x80) == 0;
}

// Waits for the step timer and reloads counter 0; answers the inverted limit
// byte. On the card it is port 0 as read; elsewhere bits 6 and 7 (the stop
// input and the timer output) are no limit switches.
bool JogTick(uint8_t* limits) {
    const bool card = g.card.outputMode == kModeCard;
    const uint8_t raw = card ? ReadPort(0) : 0;
    const int role = card ? 1 : 0;
    uint8_t value = 0;
    for (uint32_t polls = 0;; ++polls) {
        // The fault stays set after this return, and JogStart does not clear it, so later waits in
        // the same jog are skipped as well.
        if (polls >= g.shell.timerPollLimit) {
            g.timing.timerFault = true;
            return false;
        }
        value = ReadPort(role);
        if (value & kTimerOutputBit) break;
    }
    // The count is read anew at each reload, so a speed chosen by JogKeyMap takes effect from
    // here.
    WriteCounter(g.card.counter[0], g.timing.speedCount);
    *limits = card ? static_cast<uint8_t>(~raw) : static_cast<uint8_t>(~value & 0x3F);
    return true;
}

// Unsigned arithmetic makes the position wrap without signed overflow: adding 0xFFFFFFFF turns 5
// into 4, and one step up from INT32_MAX gives INT32_MIN.
int32_t Moved(int32_t position, bool negative) {
    return static_cast<int32_t>(static_cast<uint32_t>(position) + (negative ? 0xFFFFFFFFu : 1u));
}

}  // namespace

bool JogStopped() { return g.timing.timerFault; }

void JogStart(const SlotArgs& a, int firstPosition) {
    JogState& j = g.jog;
    j.fastCount = a.Word(0);
    j.slowCount = a.Word(1);
    for (int i = 0; i < kAxes; ++i) j.position[i] = j.startPosition[i] = a.SignedLong(firstPosition + i);
    g.move.limitHit = false;
    j.savedAxisMask = g.encoder.axisMask;
    g.encoder.axisMask = 0;
    for (int axis = 1; axis <= kAxes; ++axis) {
        // The saved copy is tested because the live mask is already 0 here.
        if (j.savedAxisMask & (1 << (axis - 1))) j.startEncoder[axis - 1] = ReadEncoder(axis);
    }
    g.timing.speedCount = j.speedSelect == 2 ? j.fastCount : j.slowCount;
}

void JogEnd(SlotArgs& a, int firstPosition, uint16_t speed) {
    JogState& j = g.jog;
    Debounce();
    g.timing.speedCount = speed;
    g.encoder.axisMask = j.savedAxisMask;
    for (int axis = 1; axis <= kAxes; ++axis) {
        if ((j.savedAxisMask & (1 << (axis - 1))) == 0) continue;
        // On axes with an encoder the measured travel replaces the counted steps: a start position
        // of 1000 and an encoder going from 200 to 250 give 1050, however many steps were output.
        const int64_t moved = int64_t{ReadEncoder(axis)} - j.startEncoder[axis - 1];
        j.position[axis - 1] = static_cast<int32_t>(static_cast<uint32_t>(j.startPosition[axis - 1]) +
                                                    static_cast<uint32_t>(moved));
    }
    // Must follow the encoder results, since it takes the play out of the final distance and uses
    // up the pending take-up while doing so.
    if (g.pos.compensation) CorrectJogPositions(j.position, j.startPosition);
    for (int i = 0; i < kAxes; ++i) a.SetSignedLong(firstPosition + i, j.position[i]);
}

void Debounce() {
    const uint16_t speed = g.timing.speedCount;
    g.timing.speedCount = ScaleForStepMode(kDebounceCount);
    for (int i = 0; i < 10 && !JogStopped(); ++i) WaitStepPeriods();
    g.timing.speedCount = speed;
}

int JogKeyMap(uint8_t scanCode) {
    JogState& j = g.jog;
    if (scanCode == kKeypadPlus) {
        g.timing.speedCount = j.fastCount;
        j.speedSelect = 2;
        return 0;
    }
    if (scanCode == kKeypadMinus) {
        g.timing.speedCount = j.slowCount;
        j.speedSelect = 1;
        return 0;
    }
    const int searched = g.card.outputMode == kModePhase ? 6 : 8;
    for (int i = 0; i < searched; ++i) {
        const int field = kSearchField[i];
        if (j.keys[field] != scanCode) continue;
        const int axis = i / 2 + 1;
        // Even places in the search order are the negative keys. Place 3 is field 3, so axis 3 / 2
        // + 1 = 2, positive. If two fields hold the same code, the earlier place wins.
        g.out.direction[axis - 1] = i % 2 == 0 ? kNegative : 0;
        return axis;
    }
    return 0;
}

void JogAxis(int axis) {
    const bool phase = g.card.outputMode == kModePhase;
    // Phase mode has no windings for axis 4.
    if (phase && axis > kPhaseAxes) return;
    if (!phase) OutputDirections();
    const bool negative = g.out.direction[axis - 1] & kNegative;
    const uint8_t limitBit = negative ? DirectionBit(axis) : StepBit(axis);
    for (uint32_t tick = 0; tick < kMaxJogTicks; ++tick) {
        // A wait that gave up (the debounce's or a step pulse's) ends the
        // jog: each further step would spend the whole wait limit with
        // interrupts off, and the pulses would have no width.
        if (JogStopped()) return;
        uint8_t limits = 0;
        if (!JogTick(&limits)) return;
        // A limit only withholds the step and leaves the position alone; the loop keeps ticking
        // until the release.
        if (limits & limitBit) {
            g.move.limitHit = true;
        } else {
            if (phase) {
                // The limits go in as 0 because the bit for this direction has just been tested.
                PhaseStep(axis, 0);
                UpdatePosition(axis);
            } else {
                RequestStep(axis, 0);
                PulseAndVerify();
                g.out.stepped[axis - 1] = 0;
            }
            g.jog.position[axis - 1] = Moved(g.jog.position[axis - 1], negative);
        }
        if (Held()) {
            // Counts ticks since the release. The check that first sees it makes this 1, and the
            // fourth tick after that finds 4 and returns, leaving 4 behind.
            g.jog.runOn = 0;
        } else if (g.jog.runOn >= 4) {
            return;
        } else {
            ++g.jog.runOn;
        }
    }
}

void JogTap(int axis) {
    for (uint16_t i = 0; i < g.jog.stepCount; ++i) {
        // Once runOn stands at 4, a call with the key up returns after a single tick, so each pass
        // is then one step.
        JogAxis(axis);
        if (g.move.limitHit || JogStopped()) return;
    }
}

}  // namespace qv::vexlin
