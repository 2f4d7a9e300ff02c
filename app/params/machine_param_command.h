#pragma once
// Options > Machine Parameters: the command that opens the tabbed
// machine-parameter dialog (behind the settings password when one is set).
// The menu item and the setup file's label in the main window both run it.

namespace qv {

// The dialog itself is not built yet: the command shows nothing so far.
void mnuOptMachParam_Click();

}  // namespace qv
