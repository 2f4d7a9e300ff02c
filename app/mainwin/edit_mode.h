#pragma once
// The CNC edit mode (View > "CNC Edit Mode", Ctrl+E, toolbar button 23, the
// small button beside the editor): the editor takes the whole left-hand side.

namespace qv {

// Toggles the edit mode; from the full-screen counters it goes straight into
// edit mode. Nothing while the control lock greys its menu item.
void mnuCncDisp_Click();
// The button beside the editor: toggles the edit mode unless a program runs.
void cmdFullScreenEdit_Click();
// The menu items and toolbar buttons of the normal view as leaving the edit
// mode gives them back: Cut, Copy, Paste and the other editing items off, the
// run commands on.
void RestoreNormalViewCommands();

}  // namespace qv
