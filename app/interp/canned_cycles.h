#pragma once
// Canned cycles G77 to G89: the dispatch on the modal cycle code, G80, and
// the drilling cycles G81, G82, G85 and G89.
#include <cstdint>

namespace qv {

// Runs the cycle of ModalMotionCode with the block's words.
void DoCycle();

// The cycle of `code` moves the tool (G84, G86 and G88 move nothing, G80
// ends the cycles): it goes from its block's start height and comes back
// up to it.
bool CycleMovesTool(int16_t code);

// One hole: rapid over it, `downCode` into it to the depth plus the
// clearance below the start height, a dwell when `dwellFlag` is non-zero,
// `upCode` back to the start height.
void UpDownCycle(int16_t downCode, int16_t upCode, int16_t dwellFlag);

}  // namespace qv
