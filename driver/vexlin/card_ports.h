#pragma once
// The card's port map and plain port access through it.
#include <cstdint>

namespace qv::vexlin {

enum class Layout { A, B };

// The lowest and highest base slot 12 accepts; a base is 16-aligned.
inline constexpr uint16_t kLowestCardBase = 0x100;
inline constexpr uint16_t kHighestCardBase = 0x3F0;

// Slot 12 has run with a valid base: only then may anything touch the card.
bool CardReady();
bool ValidCardBase(uint16_t base);

// Ports and 8254 of the kept base in the given layout; the step timer goes
// back to counter 0 and the step mode to its first value.
void ApplyLayout(Layout layout);

uint8_t ReadPort(int role);
void WritePort(int role, uint8_t value);
// A 16-bit count into an 8254 counter, low byte first.
void WriteCounter(uint16_t port, uint16_t count);

}  // namespace qv::vexlin
