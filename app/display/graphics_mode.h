#pragma once
// The operating mode's flags when the controller goes off line: moves are only
// drawn from then on. The mode switch itself, with the main window's option
// buttons, is app/mainwin/display_modes.h.

namespace qv {

// What choosing optGraphicsMode sets, without the switch's other steps: the
// controller went off line.
void SelectGraphicsMode();

}  // namespace qv
