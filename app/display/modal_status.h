#pragma once
// The modal status labels of the main window: line, ABS/INC, units, plane,
// spindle speed, motion code and loop count.
#include <cstdint>
#include <string>

#include "app/interp/state.h"

namespace qv {

// Fills the labels from the interpreter's state (a plane, units or motion code
// it has no text for leaves its label as it was; the loop label shows "0"
// while no program runs), then refreshes the read-out with events pumped.
void UpdateModeDisplay();

// The same labels (the loop label's pass among them) from a block's place
// once the decoder had read it, in the units it was read in, with its feed
// label: the window shows a block the decoder has gone on from. The read-out
// is refreshed without letting events in.
void ShowModesOf(const DecoderPlace& place, const std::string& units, const std::string& feedLabel);

// The loop label of a block repeated by its L word: which pass of `total`
// runs, with `count` passes left counting this one; "0" outside a repeat.
std::string RepeatPassText(int32_t count, int32_t total);

}  // namespace qv
