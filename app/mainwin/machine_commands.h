#pragma once
// The Control menu's commands that act on the machine outside a run, and
// Run > "Retract Last &Move" and the probing items of the Wizards menu.
// Those that drive the machine mark their special operation in SpecialOp
// (1 jog, 2 move to point, 3 return to start, 4 home, 5 reposition, 6
// reprogramming the limits or diagnostics) while they run, so that the
// toolbar and the idle follow-up keep off the controller; every path puts
// it back to 0. Those that need machine mode ask CheckProgMode first and do
// nothing without its consent.

namespace qv {

// "&Jog Tool": the jog window of the controller in use ("STATUS: Jog Mode"
// meanwhile; "STATUS: Idle" when no window could open: a QB710 whose link
// is closed).
void mnuCtrlJog_Click();
// "&Move To Point": the move-to-point window.
void cmdMoveTool_Click();
// "&Init As Start Position" (also the start-up's last positioning step and
// toolbar button 21): starts the controller when none is started, opens the
// serial spindle drive's link, takes the start position as the position of
// every axis, loads the controller's counters with it and refreshes the
// read-out; outside the start-up, in graphics mode, offers to restore the
// graphics.
void mnuCtrlInitStrtPos_Click();
// "&Set New Position": the new-tool-position window, when a controller or
// the QB710 link is there.
void mnuCtrlSetNewPos_Click();
// "&Return Tool to Start" (toolbar button 20, the QB710 jog window).
void mnuCtrlRetToStrt_Click();
// "&Home to Limits": every axis with a sensor onto it; the machine position
// then holds the work offsets, which become 0.
void mnuCtrlHomeLmts_Click();
// "R&eposition from Limits": home, then take the stored limit positions.
void mnuCtrlRepoFrmLmts_Click();
// "Re&program Limit Sensors": home and store where each sensor closed as
// its limit position (offering to save the setup), then return the tool to
// the start. A seek that was stopped, or found no sensor, stores nothing.
void mnuCtrlReproLmts_Click();
// "&Diagnostics...".
void mnuCtrlDiag_Click();
// Run > "Retract Last &Move": back to the previous block's position.
void mnuRetractLastMove_Click();
// Wizards > "Find Part &Edges", "&Collect Part Geometry".
void mnuFindPartEdges_Click();
void mnuCollectPartGeometry_Click();

// After a limit seek: X, Y and Z (each with a limit sensor, while the
// operation still runs) back to the start coordinate at rapid, one after
// the other; then, on the QB710, the counters are read until they settle.
void RtnToolFromSpecialOP();

// How often and how long the settle reads the counters before it tells the
// operator and goes on with the last reading.
inline constexpr int kSettleReads = 50;
inline constexpr double kSettleSeconds = 15.0;
inline constexpr const char* kCountersUnsettledText =
    "The controller's counters did not settle.\r\n\r\nThe position shown is the last one read.";

}  // namespace qv
