#pragma once
// The main window's display-mode option buttons.

namespace qv {

// What choosing optGraphicsMode does: moves are drawn and nothing is sent to
// the controller (MachineMode 0, GraphicsMode 1).
void SelectGraphicsMode();

}  // namespace qv
