#pragma once
// View > "Full Screen Counter": the main window as a large read-out.

#include <vector>

#include "app/mainwin/controls.h"

namespace qv {

// Toggles the full-screen counters. Switching them on ends the edit mode,
// stops drawing moves, disables the toolbar's run buttons and hides the work
// area, the editor, the frames and the status rows; switching them off shows
// them again and draws moves again.
void mnuFullScreenCount_Click();

// The controls the full-screen counters hide: the work area and the Z ruler,
// the editor and its button, the file and output frames, the status rows.
// (The tool picture Image2 in the Z ruler is kept in gDisplay.)
const std::vector<ControlId>& FullScreenCounterGroups();

}  // namespace qv
