#pragma once
// Canned cycles G77 to G89.

namespace qv {

// Runs the cycle of ModalMotionCode with the block's words.
void DoCycle();

}  // namespace qv
