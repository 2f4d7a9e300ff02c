/*
 * Paces moves by polling hardware, with a poll limit on each wait. Step ticks watch the card's
 * timer output and reload the counter, edge waits watch port 1, and short delays count down the PC
 * timer. A wait that runs out of polls sets the shared timer fault, which PacingLost later turns
 * into a refused status. WaitStepPeriods picks the clock source and returns the inputs inverted,
 * so a line reading low becomes a set bit.
 */
#include "driver/vexlin/step_timing.h"

#include "driver/vexlin/abort_check.h"
#include "driver/vexlin/card_ports.h"
#include "driver/vexlin/driver_state.h"

namespace qv::vexlin {

namespace {

constexpr uint16_t kPitCounter0 = 0x40;
constexpr uint16_t kPitControl = 0x43;
constexpr uint64_t kPitHz = 1'193'181;
constexpr uint32_t kPitReload = 16384;
// The call overhead a delay leaves out of its wait.
constexpr uint32_t kDelayOverheadUs = 4;

bool GiveUp() {
    g.timing.timerFault = true;
    return false;
}

uint16_t ReadPit() {
    PortIo& io = Io();
    // Control byte 0 latches counter 0, so the low and high bytes read next belong to the same
    // moment.
    io.Out8(kPitControl, 0);
    const uint8_t low = io.In8(kPitCounter0);
    const uint8_t high = io.In8(kPitCounter0);
    return static_cast<uint16_t>(low | high << 8);
}

}  // namespace

bool StepTimerTick(uint16_t count, uint8_t* port0) {
    PortIo& io = Io();
    if (g.card.outputMode == kModeCard) {
        for (uint32_t polls = 0;; ++polls) {
            if (polls >= g.shell.timerPollLimit) return GiveUp();
            io.Out8(g.card.control, g.card.readBack);
            if (io.In8(g.card.stepTimer) & kTimerOutputBit) break;
        }
        WriteCounter(g.card.stepTimer, count);
        return true;
    }
    uint8_t value = 0;
    for (uint32_t polls = 0;; ++polls) {
        if (polls >= g.shell.timerPollLimit) return GiveUp();
        value = ReadPort(0);
        if (value & kTimerOutputBit) break;
    }
    WriteCounter(g.card.counter[0], count);
    if (port0 != nullptr) *port0 = value;
    return true;
}

bool WaitPort1Edge(uint8_t bit, uint8_t* last, EdgeWait how) {
    uint8_t value = 0;
    bool low = false;
    for (uint32_t polls = 0; polls < g.shell.signalPollLimit; ++polls) {
        if (how == EdgeWait::WithKeys && KeyCheck()) return false;
        value = ReadPort(1);
        // The bit must first be seen low, so an input already high at the start does not count as
        // an edge.
        if (!low) {
            low = (value & bit) == 0;
        } else if (value & bit) {
            if (last != nullptr) *last = value;
            return true;
        }
    }
    if (last != nullptr) *last = value;
    return GiveUp();
}

bool PacingLost() {
    if (!g.timing.timerFault) return false;
    // A status set earlier, such as a limit or a key, is kept as the reason the move ended.
    if (g.move.status == kStatusDone) g.move.status = kStatusRefused;
    return true;
}

uint8_t WaitStepPeriods() {
    if (g.move.externalClock != kClockTimer) {
        // Inverts to 0, meaning no active inputs, if a key ends the wait before a value is stored.
        uint8_t port1 = 0xFF;
        WaitPort1Edge(kExternalPulseBit, &port1, EdgeWait::WithKeys);
        return static_cast<uint8_t>(~port1);
    }
    const int periods = g.timing.stepMode + 1;
    if (g.card.outputMode == kModeCard) {
        for (int i = 0; i < periods; ++i) {
            if (!StepTimerTick(g.timing.speedCount)) break;
        }
        // Bit 7 is masked off here; in the other modes it comes out 0 anyway, because the tick
        // ends on a high bit 7.
        return static_cast<uint8_t>(~ReadPort(1) & 0x7F);
    }
    uint8_t port0 = 0xFF;
    for (int i = 0; i < periods; ++i) {
        if (!StepTimerTick(g.timing.speedCount, &port0)) break;
    }
    return static_cast<uint8_t>(~port0);
}

void DelayMicroseconds(uint32_t microseconds) {
    // Below the overhead the tick count would wrap to hours with interrupts off.
    if (microseconds <= kDelayOverheadUs) return;
    PortIo& io = Io();
    const bool interrupts = io.InterruptsEnabled();
    io.SetInterruptsEnabled(false);
    // 60 us leaves 56 to wait, which is 66 timer counts. The product needs 64 bits: at 10,000 us
    // it is near 12 billion.
    uint64_t left = static_cast<uint64_t>(microseconds - kDelayOverheadUs) * kPitHz / 1'000'000;
    uint32_t previous = ReadPit();
    for (uint32_t polls = 0; left > 0; ++polls) {
        if (polls >= g.shell.timerPollLimit) {
            GiveUp();
            break;
        }
        const uint32_t current = ReadPit();
        // A count above the previous one means the counter was reloaded.
        int64_t elapsed = static_cast<int64_t>(previous) - current;
        // The counter runs down, so from 100 to 16300 is -16200 + 16384 = 184 counts elapsed. A
        // difference still negative after that counts as 0.
        if (elapsed < 0) elapsed = elapsed + kPitReload < 0 ? 0 : elapsed + kPitReload;
        left = static_cast<uint64_t>(elapsed) >= left ? 0 : left - static_cast<uint64_t>(elapsed);
        previous = current;
    }
    // Restores the caller's state, so interrupts that were already off stay off.
    io.SetInterruptsEnabled(interrupts);
}

}  // namespace qv::vexlin
