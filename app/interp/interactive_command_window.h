#pragma once
// The Interactive Command window frmInteractiveCmd as the Run menu opens it.

namespace qv {

// Run > "&Interactive Command...": modal over the main window.
void ShowInteractiveCommand();

}  // namespace qv
