#pragma once
// Pacing: one step-timer period on the card's 8254, external pulses, and
// microsecond delays on the PC timer. Every wait gives up after a bounded
// number of polls and then sets the timer fault, which ends the move.
#include <cstdint>

namespace qv::vexlin {

// Polls of one timer wait before it gives up: three times the longest period
// of the card's timer (65536 counts at 2 MHz, 33 ms) even at half a
// microsecond a port read, faster than any ISA or LPC port answers.
inline constexpr uint32_t kTimerPollLimit = 200'000;
// Polls of a wait for an outside signal (external pulses, the index pulse).
inline constexpr uint32_t kSignalPollLimit = 2'000'000;

inline constexpr uint8_t kTimerOutputBit = 0x80;
inline constexpr uint8_t kExternalPulseBit = 0x10;
inline constexpr uint8_t kIndexBit = 0x20;

// A speed count as the timer is loaded with it: halved for step mode 2 and
// quartered for 3 and 4 outside output mode 3, where a move runs several
// timer ticks per step.
uint16_t ScaleForStepMode(uint16_t count);

// One step-timer tick: waits for the step timer's output, then reloads it
// with `count`. Outside output mode 3 `port0` gets the port-0 value that
// showed the output high. False when the timer did not answer.
bool StepTimerTick(uint16_t count, uint8_t* port0 = nullptr);

enum class EdgeWait {
    Plain,
    WithKeys,  // a move's wait: every poll checks for a key (status 129/185)
};

// Waits until the given bit of port 1 has read 0 and then 1; `last` gets the
// last value read. False when no edge came (the timer fault is set) or a key
// ended the wait.
bool WaitPort1Edge(uint8_t bit, uint8_t* last = nullptr, EdgeWait how = EdgeWait::Plain);

// Waits (step mode + 1) periods at the speed count, or one external pulse;
// answers the inverted input byte.
uint8_t WaitStepPeriods();

// After a wait gave up: the move status becomes 100 (unless a status is
// already set) and the move ends. False while the timers answer.
bool PacingLost();

// Busy-waits `microseconds` on the PC timer with interrupts off.
void DelayMicroseconds(uint32_t microseconds);

}  // namespace qv::vexlin
