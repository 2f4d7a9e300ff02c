/*
 * Sets two shared display flags; while they stand, KeepPathAtContourStart keeps nothing.
 */
#include "app/display/graphics_mode.h"

#include "app/display/state.h"

namespace qv {

void SelectGraphicsMode() {
    gDisplay.MachineMode = 0;
    gDisplay.GraphicsMode = 1;
}

}  // namespace qv
