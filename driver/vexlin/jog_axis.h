#pragma once
// What keyboard and pendant jogs share: their start and end, the debounce,
// the key map and the jog of one axis while its key or button is held.
#include <cstdint>

#include "driver/vexlin/slot_args.h"

namespace qv::vexlin {

// Ticks one held jog may run before it stops by itself.
inline constexpr uint32_t kMaxJogTicks = 1'000'000;
inline constexpr uint8_t kEnterKey = 0x1C;
inline constexpr uint8_t kEscKey = 0x01;

// Fast and slow counts, the positions from the four fields at `firstPosition`;
// the encoder check off, the speed by the speed select.
void JogStart(const SlotArgs& a, int firstPosition);
// Debounce, speed `speed`, the encoder mask back, the positions corrected by
// the encoders and for backlash, and written to the fields.
void JogEnd(SlotArgs& a, int firstPosition, uint16_t speed);

// Ten step-timer waits at the count 32000: about 160 ms.
void Debounce();

// Keypad + and - pick the jog speed (answers 0); a jog key sets its axis's
// direction and answers the axis (1 to 4, axis 4 not in phase mode); any
// other key answers 0.
int JogKeyMap(uint8_t scanCode);

// Steps the axis in its direction one tick at a time while its key or button
// is held, and four ticks more after the release; a limit in that direction
// stops the steps, a timer wait that gave up the jog.
void JogAxis(int axis);

// A tap: the jog step count's worth of JogAxis, stopping at a limit.
void JogTap(int axis);

// The jog cannot go on: the timer stopped answering.
bool JogStopped();

}  // namespace qv::vexlin
