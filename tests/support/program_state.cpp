#include "tests/support/program_state.h"

#include "app/config/state.h"
#include "app/display/state.h"
#include "app/interp/state.h"
#include "app/link/accumulated_errors.h"
#include "app/link/state.h"
#include "app/machine/state.h"
#include "app/mainwin/state.h"
#include "app/manual/state.h"
#include "platform/mouse_pointer.h"

namespace qv::test {

void ResetProgramState() {
    gParams = MachineParameterSet{};
    gConfig = ConfigState{};
    gDisplay = DisplayState{};
    gInterp = InterpState{};
    gLink = LinkState{};
    gMotion = MotionState{};
    gMachine = MachineState{};
    gMainWin = MainWinState{};
    gManual = ManualState{};
    AccumErrors.ClearAccumulatedErrors();
    SetMousePointer(vbDefault);
}

}  // namespace qv::test
