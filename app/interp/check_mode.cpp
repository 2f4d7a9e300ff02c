#include "app/interp/check_mode.h"

#include "app/display/main_controls.h"
#include "app/display/state.h"
#include "app/interp/state.h"
#include "app/link/controller_startup.h"
#include "app/program/run_state.h"
#include "app/screen.h"

namespace qv {

void checkmode() {
    gInterp.CheckMode = 0;
    if (gDisplay.GraphicsMode != 0 || gDisplay.MachineMode != 0) return;
    MsgBox(" You must have graphics mode or machine mode enabled!", vbExclamation, kSystemMessage);
    gInterp.CheckMode = 1;
    ApplyMachineParams();
    ChangeIcon(1);
    EnableMainControls();
}

}  // namespace qv
