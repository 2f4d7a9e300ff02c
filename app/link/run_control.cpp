#include "app/link/run_control.h"

#include "app/display/state.h"
#include "app/interp/state.h"
#include "app/link/controller_startup.h"
#include "app/link/state.h"
#include "app/machine/outputs.h"

namespace qv {

bool RunInProgress() { return gInterp.ProgramRunning != 0 || gInterp.InteractiveCommand != 0; }

void StopRun() {
    if (gDisplay.MachineMode != 0) AllOutputsOff();
    gInterp.ProgramRunning = 0;
    gMotion.SpecialMoveMode = 0;
    gInterp.RotaryScale = 1.0f;
    ApplyMachineParams();
}

}  // namespace qv
