/*
 * Ends a run through shared state alone, sending the controller nothing.
 */
#include "app/interp/run_control.h"

#include "app/interp/state.h"

namespace qv {

void StopRun() {
    gInterp.ProgramRunning = 0;
    gInterp.RotaryScale = 1.0f;
}

}  // namespace qv
