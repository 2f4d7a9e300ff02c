#pragma once
// View > "Full Screen Counter": the main window as a large read-out.

namespace qv {

// Toggles the full-screen counters. Switching them on ends the edit mode,
// stops drawing moves, disables the toolbar's run buttons and hides the work
// area, the editor, the frames and the status rows; switching them off shows
// them again and draws moves again.
void mnuFullScreenCount_Click();

}  // namespace qv
