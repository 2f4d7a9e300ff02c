#include "app/link/run_control.h"

#include "app/display/state.h"
#include "app/hooks.h"
#include "app/interp/state.h"
#include "app/link/controller_startup.h"
#include "app/link/held_move.h"
#include "app/link/state.h"
#include "app/mainwin/state.h"
#include "platform/end_signals.h"

namespace qv {

void StopRun() {
    DropHeldMove();
    if (gDisplay.MachineMode != 0) gHooks.allOutputsOff();
    gInterp.ProgramRunning = 0;
    gMotion.SpecialMoveMode = 0;
    gInterp.RotaryScale = 1.0f;
    ApplyMachineParams();
}

void TakeWaitingEndSignal() {
    if (!gMainWin.SignalEndRequested && EndSignalWaiting()) gHooks.endOnSignal();
}

}  // namespace qv
