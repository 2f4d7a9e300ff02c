#include "driver/vexlin/encoder_check.h"

#include "driver/vexlin/abort_check.h"
#include "driver/vexlin/card_ports.h"
#include "driver/vexlin/driver_state.h"
#include "driver/vexlin/phase_outputs.h"
#include "driver/vexlin/slots.h"
#include "driver/vexlin/step_outputs.h"
#include "driver/vexlin/step_timing.h"

namespace qv::vexlin {

namespace {

constexpr uint16_t kCheckOffBits = 0x5000;  // bit 12 or 14 of the tolerance

struct Counter {
    uint8_t low, middle, high, lowAgain;
};

Counter ReadCounter(uint16_t port) {
    PortIo& io = Io();
    Counter c{};
    c.low = io.In8(port);
    c.high = io.In8(static_cast<uint16_t>(port + 2));
    c.middle = io.In8(static_cast<uint16_t>(port + 1));
    c.lowAgain = io.In8(port);
    return c;
}

// A correction makes its steps at the ramp's start speed, without ramp and
// without feed hold, for the rest of the move.
void SlowForCorrection() {
    TimingState& t = g.timing;
    if (!t.rampEnable) return;
    if (g.card.outputMode != kModeCard && t.stepMode != 0) {
        t.startCount = static_cast<uint16_t>(t.startCount >> (t.stepMode == 1 ? 1 : 2));
    }
    t.speedCount = t.startCount;
    t.rampEnable = false;
    g.move.holdAllowed = false;
}

uint8_t LimitByte() {
    const uint8_t limits = static_cast<uint8_t>(~ReadPort(0));
    return g.card.outputMode == kModeCard ? limits : static_cast<uint8_t>(limits & 0x7F);
}

// The axis could not be brought back within tolerance: a following error.
bool Failed(int axis) {
    g.move.status = static_cast<uint8_t>(kStatusFollowingError + axis - 1);
    return false;
}

bool CorrectStepDir(int axis) {
    int result = CheckFollowingError(axis);
    for (int steps = 0; result == 2; ++steps) {
        if (steps >= kMaxCorrectionSteps) return Failed(axis);
        SlowForCorrection();
        uint8_t& direction = g.out.direction[axis - 1];
        const uint8_t moving = direction;
        direction = g.encoder.diffSign;
        if (CheckLimits(axis, LimitByte())) {
            direction = moving;
            return false;
        }
        Io().SetInterruptsEnabled(false);
        const uint8_t input = WaitStepPeriods();
        if (PacingLost()) {
            direction = moving;
            return false;
        }
        // Only this axis's step and direction: the others' direction bits stay
        // 0 on the port until the next regular pulse.
        g.out.pendingStep = static_cast<uint8_t>(StepBit(axis) | ((direction & kNegative) ? DirectionBit(axis) : 0));
        OutputStepPulse();
        direction = moving;
        AbortCheck(input, AbortForm::Correction);
        if (g.move.status != kStatusDone) return false;
        result = CheckFollowingError(axis);
        if (g.move.status != kStatusDone) return false;
    }
    return g.move.status == kStatusDone;
}

bool CorrectPhase(int axis) {
    int result = CheckFollowingError(axis);
    for (int steps = 0; result == 2; ++steps) {
        if (steps >= kMaxCorrectionSteps) return Failed(axis);
        SlowForCorrection();
        Io().SetInterruptsEnabled(false);
        const uint8_t input = WaitStepPeriods();
        if (PacingLost()) return false;
        AbortCheck(input, AbortForm::Plain);
        if (g.move.status != kStatusDone) return false;
        uint8_t& direction = g.out.direction[axis - 1];
        const uint8_t moving = direction;
        direction = g.encoder.diffSign;
        const bool stepped = PhaseStep(axis, static_cast<uint8_t>(~ReadPort(0)));
        direction = moving;
        if (!stepped) return false;
        result = CheckFollowingError(axis);
        if (g.move.status != kStatusDone) return false;
    }
    return g.move.status == kStatusDone;
}

}  // namespace

int32_t ReadEncoder(int axis) {
    const uint16_t port = static_cast<uint16_t>(kEncoderBoardBase + 3 * (axis - 1));
    Counter c = ReadCounter(port);
    // The counter carried between the two low-byte reads: the middle and high
    // bytes may belong to the other side of the carry.
    if (c.low != c.lowAgain && (c.lowAgain == 0xFF || c.lowAgain == 0x00)) c = ReadCounter(port);
    const int32_t high = static_cast<int8_t>(c.high);
    return static_cast<int32_t>(static_cast<uint32_t>(high) << 16 | c.middle << 8 | c.lowAgain);
}

int CheckFollowingError(int axis) {
    const int64_t difference = int64_t{ReadEncoder(axis)} - g.pos.position[axis - 1];
    g.encoder.diffSign = difference >= 0 ? kNegative : 0;
    const uint64_t magnitude = static_cast<uint64_t>(difference >= 0 ? difference : -difference);
    g.encoder.diffMagnitude = magnitude > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(magnitude);
    if (magnitude <= g.encoder.tolerance) return 0;
    if (g.encoder.correct == 1) return 2;
    g.move.status = static_cast<uint8_t>(kStatusFollowingError + axis - 1);
    return 1;
}

void VerifyFollowing() {
    if (g.encoder.axisMask == 0) return;
    for (int axis = 1; axis <= kAxes; ++axis) {
        if ((g.encoder.axisMask & (1 << (axis - 1))) == 0) continue;
        if (!CorrectStepDir(axis)) return;
    }
}

void VerifyFollowingPhase() {
    if (g.encoder.axisMask == 0) return;
    for (int axis = 1; axis <= kPhaseAxes; ++axis) {
        if ((g.encoder.axisMask & (1 << (axis - 1))) == 0) continue;
        if (!CorrectPhase(axis)) return;
    }
}

// Fields: tolerance, axis mask, correct flag. A tolerance with bit 12 or 14
// set switches the check off.
void SetEncoderCheck(SlotArgs& a) {
    g.encoder.tolerance = a.Word(0);
    g.encoder.axisMask = a.Byte(1);
    g.encoder.correct = a.Byte(2);
    if (g.encoder.tolerance & kCheckOffBits) g.encoder.axisMask = 0;
}

}  // namespace qv::vexlin
