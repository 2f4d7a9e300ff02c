#pragma once
// The pictures and tool tips of the main window's output buttons, and the
// torch picture of a plasma table.

namespace qv {

// Every button from the output states.
void RefreshOutputIcons();

// On a TORCH machine: the torch picture follows output 2.
void UpdateTorchIcon();

}  // namespace qv
