#pragma once
// The Control menu's commands that act on the machine outside a run.

namespace qv {

// Control > "&Init As Start Position" (also the start-up's last positioning
// step and toolbar button 21): starts the controller when none is started,
// opens the serial spindle drive's link, takes the start position as the
// position of every axis, loads the controller's counters with it and
// refreshes the read-out; outside the start-up, in graphics mode, offers to
// restore the graphics.
void mnuCtrlInitStrtPos_Click();

}  // namespace qv
