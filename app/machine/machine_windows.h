#pragma once
// The tool and spindle windows as the main window opens them, each modal
// over the main window.

namespace qv {

// "Tool Chest": Options > "&Tool Chest" and the toolbar's Tool Chest.
void ShowToolChestWindow();
// "Enter Tool Start Values": Options > "Tool Start &Position".
void ShowToolStartWindow();
// "Enter New Tool Position Values": Control > "&Set New Position".
void ShowNewToolPosWindow();
// "Spindle Control": the spindle button with a serial drive. It leaves the
// chosen direction (1, 2) in SpindleState; closed without a choice it
// leaves SpindleState as it was.
void ShowSpindleDialog();

}  // namespace qv
