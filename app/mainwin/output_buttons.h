#pragma once
// The eight output buttons of the frame "Outputs:": the operator's switches
// for spindle, coolant (the torch), vacuum, chuck and the four auxiliary
// outputs outside a program. A button toggles its output relative to the
// state last sent (OutputState), its role flag relative to itself.

namespace qv {

// Spindle: needs machine mode (CheckProgMode), or with a TECO drive and no
// controller the operator's consent to run the drive alone; a serial drive
// asks for speed and direction in the spindle dialog. The jog and
// move-to-point windows call it too; a refusal leaves their special
// operation as it was.
void cmdSpindleCtrl_Click();
// The others do nothing in Graphic mode or while a file loads.
void cmdCoolantCtrl_Click();
void cmdVacuumCtrl_Click();
void cmdChuckCtrl_Click();
// Aux 1, 3 and 4 stop the spindle instead of switching their output in
// spindle pulse mode; Aux 2 sets the spindle to reverse and, in pulse mode,
// starts it so.
void cmdAux1Ctrl_Click();
void cmdAux2Ctrl_Click();
void cmdAux3Ctrl_Click();
void cmdAux4Ctrl_Click();

}  // namespace qv
