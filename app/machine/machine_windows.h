#pragma once
// The spindle window as the main window opens it, modal over the main
// window.

namespace qv {

// "Spindle Control": the spindle button with a serial drive. It leaves the
// chosen direction (1, 2) in SpindleState; closed without a choice it
// leaves SpindleState as it was.
void ShowSpindleDialog();

}  // namespace qv
