#pragma once
// Taking up the play of the drives before they move.
namespace qv::vexlin {

// Before a linear or synchronised move (directions set and written): each
// moving axis takes up its play in its direction, without ramps. A status
// from it cancels the move.
void BacklashPreMove();

// Before an arc axis starts or reverses: that axis alone.
void AxisTakeUp(int axis);

}  // namespace qv::vexlin
