#pragma once
// Sending the tool back to the start position.
#include <cstdint>

namespace qv {

// Drives the axes back to the start position at rapid; `status` is handed
// to the move step. The block words take the start position and the offsets
// become 0.
void ReturnToStart(int16_t& status);

}  // namespace qv
