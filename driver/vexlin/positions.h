#pragma once
// The axis positions (the steps each axis has output) and the backlash
// take-up state that positions are reported through.
#include <cstdint>

namespace qv::vexlin {

// +1 or -1 by the axis's direction flag, for every step that leaves the card.
void UpdatePosition(int axis);

// The take-up steps an axis needs before it moves in the given direction;
// the pending take-up then stands on that side.
uint32_t TakeUpBacklash(int axis, bool negative);

// Take-up steps that were not made go back to the pending take-up.
void GiveBackTakeUp(int axis, bool negative, uint32_t notMade);

// After a jog: the steps that only took up play come out of the returned
// positions.
void CorrectJogPositions(int32_t* positions, const int32_t* start);

}  // namespace qv::vexlin
