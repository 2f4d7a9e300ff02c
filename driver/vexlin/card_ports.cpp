/*
 * Turns the kept card base into port addresses and does byte access through them. The base must be
 * stored before a layout is applied, since the addresses are computed once, there.
 */
#include "driver/vexlin/card_ports.h"

#include "driver/vexlin/driver_state.h"

namespace qv::vexlin {

bool CardReady() { return g.card.ready; }

bool ValidCardBase(uint16_t base) {
    return base >= kLowestCardBase && base <= kHighestCardBase && base % 16 == 0;
}

void ApplyLayout(Layout layout) {
    CardState& c = g.card;
    // With base 0x250, layout A puts ports at 0x250 and counters at 0x258; B puts them at 0x25C
    // and 0x254.
    const uint16_t ports = layout == Layout::A ? 0 : 0x0C;
    const uint16_t timer = layout == Layout::A ? 8 : 4;
    for (int i = 0; i < 4; ++i) c.port[i] = static_cast<uint16_t>(c.base + ports + i);
    for (int i = 0; i < 3; ++i) c.counter[i] = static_cast<uint16_t>(c.base + timer + i);
    c.control = static_cast<uint16_t>(c.base + timer + 3);
    c.stepTimer = c.counter[0];
    c.readBack = 0xE2;
    g.timing.stepMode = 0;
}

uint8_t ReadPort(int role) { return Io().In8(g.card.port[role]); }
void WritePort(int role, uint8_t value) { Io().Out8(g.card.port[role], value); }

void WriteCounter(uint16_t port, uint16_t count) {
    Io().Out8(port, static_cast<uint8_t>(count));
    Io().Out8(port, static_cast<uint8_t>(count >> 8));
}

}  // namespace qv::vexlin
