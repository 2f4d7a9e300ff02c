#pragma once
// The axis positions: the steps each axis has output.
namespace qv::vexlin {

// +1 or -1 by the axis's direction flag, for every step that leaves the card.
void UpdatePosition(int axis);

}  // namespace qv::vexlin
