#pragma once
// The multi-pass canned cycles: side cycles G77 (along X) and G78 (along Y)
// and the Z cycles G79 (zig-zag), G83 (peck, back to the start height) and
// G87 (peck, back by one pass).
#include <cstdint>

namespace qv {

// G77 or G78 (`code`): steps along the axis to its word's length, crossing
// in the other two axes between the start point and the programmed point
// after every step.
void MultiDepthCycle_G77_G78(int16_t code);

// G79, G83 or G87, told apart by CycleRapidToHole, CycleRetractAtEnd and
// ModalMotionCode.
void MultiDepthCycle();

}  // namespace qv
