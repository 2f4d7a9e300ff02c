#include "app/link/off_line.h"

#include "app/display/graphics_mode.h"
#include "app/display/output_indicators.h"
#include "app/display/state.h"
#include "app/hooks.h"
#include "app/interp/state.h"
#include "app/link/held_move.h"
#include "app/link/run_control.h"
#include "app/link/shown_block.h"
#include "app/link/state.h"
#include "app/link/tool_position.h"

namespace qv {

namespace {

// Runs `stop` for a board that may not hear it: nothing asks meanwhile, and
// an answer is awaited briefly until one has not come (or, for a board known
// to be silent, never), after which what is sent is only written. The run
// ends first: nothing sent from here may open a contour buffer or wait out
// an output's delay.
template <class Stop>
void StopUnheard(bool knownSilent, Stop stop) {
    gInterp.ProgramRunning = 0;
    gLink.GoingOffLine = -1;
    gLink.BoardSilent = knownSilent ? -1 : 0;
    stop();
    gLink.GoingOffLine = 0;
    gLink.BoardSilent = 0;
}

}  // namespace

void StopSilentBoard() {
    StopUnheard(true, [] { StopRun(); });
    // The tool's block shown first: the position is drawn in its units.
    ShowToolsBlockAtStop();
    KeepLastReportedPosition();
}

void TakeLinkOffLine() {
    StopUnheard(false, [] {
        DropHeldMove();
        if (gDisplay.MachineMode != 0) {
            gHooks.allOutputsOff();
            RefreshOutputIcons();
        }
    });
    // Nothing is awaited from a link off line; opened again it starts afresh.
    gLink.ResponseOutstanding = 0;
    gLink.QB710InUse = 0;
    gLink.ControllerStatus = 0;
    SelectGraphicsMode();
    KeepLastReportedPosition();
}

}  // namespace qv
