#include "app/link/off_line.h"

#include "app/display/graphics_mode.h"
#include "app/display/output_indicators.h"
#include "app/display/state.h"
#include "app/hooks.h"
#include "app/interp/state.h"
#include "app/link/held_move.h"
#include "app/link/state.h"

namespace qv {

void TakeLinkOffLine() {
    // The run ends first: nothing sent from here may open a contour buffer or
    // wait out an output's delay.
    gInterp.ProgramRunning = 0;
    gLink.GoingOffLine = -1;
    gLink.BoardSilent = 0;
    DropHeldMove();
    if (gDisplay.MachineMode != 0) {
        gHooks.allOutputsOff();
        RefreshOutputIcons();
    }
    gLink.GoingOffLine = 0;
    gLink.BoardSilent = 0;
    // Nothing is awaited from a link off line; opened again it starts afresh.
    gLink.ResponseOutstanding = 0;
    gLink.QB710InUse = 0;
    gLink.ControllerStatus = 0;
    SelectGraphicsMode();
}

}  // namespace qv
