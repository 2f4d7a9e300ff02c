// Finding the card (function 12): its counter 0 must time two loads of
// different lengths in proportion to their counts, at one of two layouts.
#include <cstdlib>

#include "driver/vexlin/card_ports.h"
#include "driver/vexlin/driver_state.h"
#include "driver/vexlin/slots.h"

namespace qv::vexlin {

namespace {

constexpr uint8_t kTimerOutput = 0x80;

// Loads counter 0 and counts the polls until its output rises; -1 when it is
// high already or does not rise within `limit` polls.
int MeasureCounter0(uint16_t count, int limit) {
    WriteCounter(g.card.counter[0], count);
    if (ReadPort(0) & kTimerOutput) return -1;
    int polls = 0;
    for (;;) {
        Io().Spin(39);
        if (polls >= limit) return -1;
        ++polls;
        if (ReadPort(0) & kTimerOutput) return polls;
    }
}

bool CardTest() {
    PortIo& io = Io();
    const uint8_t stepMode = g.timing.stepMode;
    const uint8_t readBack = g.card.readBack;
    g.timing.stepMode = 0;
    g.card.readBack = 0xE2;
    ReadPort(3);
    io.Out8(g.card.control, 0xB0);
    WriteCounter(g.card.counter[2], 0x7FFF);
    io.Out8(g.card.control, 0x70);
    WriteCounter(g.card.counter[1], 0x7FFF);
    io.Out8(g.card.control, 0x30);
    io.SetInterruptsEnabled(false);
    const int first = MeasureCounter0(32000, 32000);
    const int second = first < 0 ? -1 : MeasureCounter0(16000, 16000);
    const int third = second < 0 ? -1 : MeasureCounter0(16000, 16000);
    const bool passed = third >= 0 && std::abs(2 * third - first) <= 8 && first >= 0x127;
    if (passed) {
        g.card.outputMode = kModeCard;
        ReadPort(1);
    } else {
        g.card.outputMode = kModeNoCard;
    }
    g.timing.stepMode = stepMode;
    g.card.readBack = readBack;
    return passed;
}

}  // namespace

// Fields: base in; result out (0 no card, 3 layout A, 4 layout B).
void DetectCard(SlotArgs& a) {
    const uint16_t base = a.Word(0);
    // A base outside the card's range would probe the PC's own devices. The
    // answer is "no card", and no card found earlier stays in force either:
    // nothing may drive the ports of a base the caller no longer names.
    if (!ValidCardBase(base)) {
        g.card.outputMode = kModeNoCard;
        g.card.ready = false;
        a.SetWord(1, 0);
        return;
    }
    g.card.base = base;
    g.card.ready = true;
    uint16_t result = 0;
    ApplyLayout(Layout::A);
    if (CardTest()) {
        ApplyLayout(Layout::B);
        if (CardTest()) {
            result = 4;
        } else {
            ApplyLayout(Layout::A);
            CardTest();
            g.card.outputMode = kModeCard;
            result = 3;
        }
    }
    a.SetWord(1, result);
}

}  // namespace qv::vexlin
