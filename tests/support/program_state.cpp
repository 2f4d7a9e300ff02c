#include "tests/support/program_state.h"

#include "app/config/state.h"
#include "app/display/state.h"
#include "app/interp/state.h"
#include "app/link/state.h"
#include "app/machine/drive_state.h"
#include "app/machine/state.h"
#include "app/mainwin/state.h"
#include "app/manual/state.h"
#include "app/params/state.h"
#include "app/probe/state.h"
#include "app/screen.h"
#include "platform/state.h"

namespace qv::test {

void ResetProgramState() {
    // The pointer view, when one is installed, shows the normal pointer again.
    SetMousePointer(vbDefault);
    gParams = MachineParameterSet{};
    gConfig = ConfigState{};
    gDisplay = DisplayState{};
    gInterp = InterpState{};
    gLink = LinkState{};
    gMotion = MotionState{};
    gMachine = MachineState{};
    gMainWin = MainWinState{};
    gManual = ManualState{};
    gParamsEditor = ParamsState{};
    gPlatform = PlatformState{};
    gAccumErrors = AccumulatedErrors{};
    gDrives = SpindleDriveState{};
    gProbe = ProbeState{};
}

void ForgetTheSignal() {
    gMainWin.QuitRequested = gMainWin.SignalEndRequested = false;
    gMainWin.ExitInProgress = 0;
    gLink.BoardSilent = 0;
}

}  // namespace qv::test
