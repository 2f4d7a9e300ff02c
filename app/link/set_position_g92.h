#pragma once
// G92: the current position takes the values of the block's axis words.

namespace qv {

// For each axis word of the block: the offset becomes the word less the
// displayed position (the machine position in machine mode, else the drawn
// tool position), so that position + offset reads as the word. The read-out
// is refreshed, events pumped.
void SetPositionG92();

}  // namespace qv
