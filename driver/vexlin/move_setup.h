#pragma once
// What linear and synchronised moves share around their step loop: taking
// the axis counts from the block, the flags of a move, the directions, and
// giving back the steps not made.
#include <cstdint>

#include "driver/vexlin/slot_args.h"

namespace qv::vexlin {

// The four axis fields as relative counts: targets minus positions in
// absolute mode, axis 4 at 0 in phase mode. False when a count does not fit
// in 32 bits (the move is refused).
bool LoadAxisCounts(const SlotArgs& a, int64_t* counts);

// Clears the status and flags of a move and keeps the encoder axis mask.
void BeginMove();
// Direction flags and magnitudes from signed counts; the directions go out
// to the card outside phase mode.
void SetDirections(const int64_t* counts);
// Puts the encoder axis mask back and ends external clocking.
void EndMove();
// The steps not made, signed by direction, into the four axis fields.
void StoreAxisCounts(SlotArgs& a);

}  // namespace qv::vexlin
