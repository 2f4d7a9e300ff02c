// Circular moves (function 2) in the plane chosen by function 17: constant
// speed, no ramp, a longer period for diagonal steps, backlash taken up when
// an axis starts or reverses.
#include "driver/vexlin/abort_check.h"
#include "driver/vexlin/arc_generator.h"
#include "driver/vexlin/backlash_move.h"
#include "driver/vexlin/card_ports.h"
#include "driver/vexlin/driver_state.h"
#include "driver/vexlin/move_setup.h"
#include "driver/vexlin/phase_outputs.h"
#include "driver/vexlin/slots.h"
#include "driver/vexlin/step_outputs.h"
#include "driver/vexlin/step_timing.h"

namespace qv::vexlin {

namespace {

constexpr uint16_t kExternalClock = 0x8000;
constexpr int kDirectionField = 4;
constexpr int kStatusField = 5;

bool ValidPlane(int a, int b) { return a >= 1 && a <= kAxes && b >= 1 && b <= kAxes && a != b; }

// Waits for the step timer (port-1 bit 7 on the card, else port-0 bit 7) and
// loads counter 0 with `period`; answers the last value read.
bool WaitArcPeriod(uint16_t period, uint8_t* input) {
    const int role = g.card.outputMode == kModeCard ? 1 : 0;
    for (uint32_t polls = 0;; ++polls) {
        if (polls >= g.shell.timerPollLimit) {
            g.timing.timerFault = true;
            return false;
        }
        *input = ReadPort(role);
        if (*input & kTimerOutputBit) break;
    }
    WriteCounter(g.card.counter[0], period);
    return true;
}

// Sets the axis's direction for a step of `delta`; a reversal (or the arc's
// first step) takes up its play. False when the take-up ended with a status.
bool Turn(int axis, int delta, bool always) {
    const uint8_t direction = delta < 0 ? kNegative : 0;
    if (!always && (delta == 0 || direction == g.out.direction[axis - 1])) return true;
    g.out.direction[axis - 1] = direction;
    AxisTakeUp(axis);
    return g.move.status == kStatusDone;
}

bool ArcStep(int a, int b) {
    MoveState& m = g.move;
    PortIo& io = Io();
    const int axisA = g.arc.axisA;
    const int axisB = g.arc.axisB;
    const uint8_t port0 = ReadPort(0);
    uint8_t input = 0xFF;
    if (m.externalClock != kClockTimer) {
        if (!WaitPort1Edge(kExternalPulseBit, &input, EdgeWait::WithKeys)) {
            PacingLost();
            return false;
        }
    } else {
        const uint16_t period = a != 0 && b != 0 ? g.arc.diagonalPeriod : g.timing.speedCount;
        // Interrupts are off for the wait and on again after it, so that a key
        // can still reach the abort check of the next step.
        const bool interrupts = io.InterruptsEnabled();
        io.SetInterruptsEnabled(false);
        const bool paced = WaitArcPeriod(period, &input);
        io.SetInterruptsEnabled(interrupts);
        if (!paced) {
            PacingLost();
            return false;
        }
    }
    const uint8_t inverted = static_cast<uint8_t>(~input & 0x7F);
    AbortCheck(inverted, AbortForm::Circular);
    if (m.status != kStatusDone) return false;
    const uint8_t limits = g.card.outputMode == kModeCard ? static_cast<uint8_t>(~port0) : inverted;
    if (g.arc.firstStep) {
        g.arc.firstStep = false;
        if (!Turn(axisA, g.arc.firstA, true) || !Turn(axisB, g.arc.firstB, true)) return false;
    }
    if (!Turn(axisA, a, false) || !Turn(axisB, b, false)) return false;
    const bool phase = g.card.outputMode == kModePhase;
    if (!phase) OutputDirections();
    if (a != 0) {
        if (phase) {
            StepAxisPhaseMode(axisA, limits);
        } else {
            RequestStep(axisA, limits);
        }
        if (m.limitHit) return false;
    }
    if (b != 0) {
        if (phase) {
            StepAxisPhaseMode(axisB, limits);
        } else {
            RequestStep(axisB, limits);
        }
        if (m.limitHit) return false;
    }
    if (!phase) PulseAndVerify();
    for (uint8_t& s : g.out.stepped) s = 0;
    return !PacingLost() && m.status == kStatusDone;
}

}  // namespace

// Fields: the two axes of the plane, 1 to 4 and different; anything else
// keeps the plane in force.
void SelectArcPlane(SlotArgs& a) {
    const uint16_t axisA = a.Word(0);
    const uint16_t axisB = a.Word(1);
    if (!ValidPlane(axisA, axisB)) return;
    g.arc.axisA = static_cast<uint8_t>(axisA);
    g.arc.axisB = static_cast<uint8_t>(axisB);
}

// Fields: centre P1, P2 and end P3, P4 (in/out), direction (low byte 1 or
// -1), status out.
void ArcMove(SlotArgs& a) {
    MoveState& m = g.move;
    TimingState& t = g.timing;
    const int direction = static_cast<int8_t>(a.Byte(kDirectionField));
    const int axisA = g.arc.axisA;
    const int axisB = g.arc.axisB;
    int64_t p[4];
    for (int i = 0; i < 4; ++i) p[i] = a.SignedLong(i);
    if (g.move.absoluteMode == 1) {
        p[0] -= g.pos.position[axisA - 1];
        p[2] -= g.pos.position[axisA - 1];
        p[1] -= g.pos.position[axisB - 1];
        p[3] -= g.pos.position[axisB - 1];
    }
    bool valid = CardReady() && t.speedCount != 0 && (direction == 1 || direction == -1) &&
                 ValidPlane(axisA, axisB) && !(g.card.outputMode == kModePhase && (axisA == 4 || axisB == 4));
    for (const int64_t v : p) valid = valid && v <= INT32_MAX && v >= -INT32_MAX;
    if (!valid) {
        a.SetWord(kStatusField, kStatusRefused);
        return;
    }
    const uint16_t savedSpeed = t.speedCount;
    BeginMove();
    m.circular = true;
    t.rampEnable = false;
    const bool external = t.speedCount & kExternalClock;
    if (!external && g.card.outputMode != kModeCard && t.stepMode != 0) {
        const uint32_t unscaled = uint32_t{t.speedCount} << (t.stepMode == 1 ? 1 : 2);
        t.speedCount = static_cast<uint16_t>(unscaled > 0x7FFF ? 0x7FFF : unscaled);
    }
    t.startCount = t.speedCount;
    g.arc.diagonalPeriod = static_cast<uint16_t>(t.speedCount + t.speedCount / 4 + t.speedCount / 8);
    if (external) m.externalClock = kClockExternal;
    // The first step sets both directions from the start quadrant's diagonal.
    StartDiagonal(p[0], p[1], direction, &g.arc.firstA, &g.arc.firstB);
    g.arc.firstStep = true;
    const ArcResult r = RunArcGenerator(p[0], p[1], p[2], p[3], direction, [](int sa, int sb) { return ArcStep(sa, sb); });
    m.externalClock = kClockTimer;
    m.circular = false;
    EndMove();
    t.speedCount = savedSpeed;
    a.SetWord(kStatusField, m.status);
    a.SetWord(kDirectionField, static_cast<uint16_t>(static_cast<int16_t>(direction)));
    a.SetSignedLong(0, static_cast<int32_t>(p[0]));
    a.SetSignedLong(1, static_cast<int32_t>(p[1]));
    a.SetSignedLong(2, static_cast<int32_t>(p[2] - r.travelledA));
    a.SetSignedLong(3, static_cast<int32_t>(p[3] - r.travelledB));
}

}  // namespace qv::vexlin
