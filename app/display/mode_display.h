#pragma once
// The modal status row of the main window: line, ABS/INC, units, plane,
// spindle speed, move and the pass of a repeated block.

namespace qv {

// Writes the modal labels from the current state and ends with the read-out
// (UpdateDRO, events pumped).
void UpdateModeDisplay();

}  // namespace qv
