#pragma once
// Greying the main window's controls while the machine moves, a program runs
// or a file loads, and two helpers the windows share. The controls' enabled
// states are kept in gMainWin (app/mainwin/state.h).
#include <string>

namespace qv {

// Greys the menus, the editor and the output buttons; with the QB710 board or
// while a file loads also the View and Run menus, the file-name labels and
// the mode buttons, and with the QB710 the status bar. In edit mode the same,
// but for the editor, which stays open to typing.
void DisableMainControls();
// Gives them back unless a machine command still owns the machine
// (MachineCommandLock), a program runs or the window is still loading; with
// another controller while a file loads, the View and Run menus, the file
// labels, the toolbar and the mode buttons stay as they are. In edit mode
// the Run menu's Auto Run, Step and Continue stay greyed, as edit mode has
// them.
void EnableMainControls();

// A machine command that owns the machine from its start to its end: the
// main window is locked for all that time, whatever tries to give it back
// meanwhile (a counter read's own lock, a run flag cleared before the
// command's last exchange), and given back when the last such command ends.
class MachineCommandLock {
public:
    MachineCommandLock();
    ~MachineCommandLock();
    MachineCommandLock(const MachineCommandLock&) = delete;
    MachineCommandLock& operator=(const MachineCommandLock&) = delete;
};

// True when a window of exactly that name (case-sensitive) is open.
bool IsFormLoaded(const std::string& name);

}  // namespace qv
