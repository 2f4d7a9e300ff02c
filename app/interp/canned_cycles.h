#pragma once
// Canned cycles G77 to G89: the dispatch on the modal cycle code, G80, and
// the drilling cycles G81, G82, G85 and G89.
#include <cstdint>

namespace qv {

// Runs the cycle of ModalMotionCode with the block's words.
void DoCycle();

// One hole: rapid over it, `downCode` into it to the depth plus the
// clearance below the start height, a dwell when `dwellFlag` is non-zero,
// `upCode` back to the start height.
void UpDownCycle(int16_t downCode, int16_t upCode, int16_t dwellFlag);

}  // namespace qv
