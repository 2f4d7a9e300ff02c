#pragma once
// Opening the jog window of the controller in use: the operator moves the
// machine by hand until the window is closed.

namespace qv {

// Shows qb710Jog for the QB710 board, frmJogTool2 for every other
// controller, modally over the main window; when it closes the machine
// position is where the counters say the machine stands. After a move given
// up on it opens only once the board has confirmed where it stands
// (ConfirmPositionBeforeMove).
void ShowJogWindow();

}  // namespace qv
