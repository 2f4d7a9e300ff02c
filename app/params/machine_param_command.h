#pragma once
// Options > Machine Parameters: the command that opens the tabbed
// machine-parameter dialog, behind the settings password when one is set.
// The menu item and the setup file's label in the main window both run it.

namespace qv {

// Without code.dat the dialog opens at once. Otherwise the access window
// asks for the password: a cancel or an empty entry ends quietly, a wrong
// one with "Incorrect Password!!", the right one (in any letter case) opens
// the dialog.
void mnuOptMachParam_Click();

}  // namespace qv
