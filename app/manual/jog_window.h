#pragma once
// Opening the jog window of the controller in use.

namespace qv {

// Shows qb710Jog for the QB710 board, frmJogTool2 for every other
// controller, modally over the main window.
void ShowJogWindow();

}  // namespace qv
