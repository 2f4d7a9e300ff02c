#pragma once
// Greying the main window's controls while the machine moves, a program runs
// or a file loads, and two helpers the windows share. The controls' enabled
// states are kept in gMainWin (app/mainwin/state.h).
#include <string>

namespace qv {

// Greys the menus, the editor and the output buttons; with the QB710 board or
// while a file loads also the View and Run menus, the file-name labels and
// the mode buttons, and with the QB710 the status bar. Nothing in edit mode.
void DisableMainControls();
// Gives them back unless the window is in edit mode, a program runs or the
// window is still loading; with another controller while a file loads, the
// View and Run menus, the file labels, the toolbar and the mode buttons stay
// as they are.
void EnableMainControls();
// True when a window of exactly that name (case-sensitive) is open.
bool IsFormLoaded(const std::string& name);

}  // namespace qv
