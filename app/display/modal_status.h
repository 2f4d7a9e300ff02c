#pragma once
// The modal status labels of the main window: line, ABS/INC, units, plane,
// spindle speed, motion code and loop count.

namespace qv {

// Fills the labels from the interpreter's state (a plane, units or motion code
// it has no text for leaves its label as it was; the loop label shows "0"
// while no program runs), then refreshes the read-out with events pumped.
void UpdateModeDisplay();

}  // namespace qv
