#pragma once
// The manual-motion windows as the main window opens them, each modal over
// the main window.

namespace qv {

// "Move To Point": Control > "&Move To Point".
void ShowMoveToPointWindow();
// "Diagnostics": Control > "&Diagnostics...".
void ShowDiagnosticsWindow();

}  // namespace qv
