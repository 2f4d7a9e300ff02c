#include "app/machine/stop_spindle_before_run.h"

#include <string>

#include "app/config/product.h"
#include "app/config/state.h"
#include "app/display/output_indicators.h"
#include "app/display/state.h"
#include "app/link/command_channel.h"
#include "app/link/controller_startup.h"
#include "app/link/state.h"
#include "app/link/step_rates.h"
#include "app/machine/brisano_drive.h"
#include "app/machine/outputs.h"
#include "app/machine/spindle_drives.h"
#include "app/machine/state.h"
#include "app/machine/teco_drive.h"
#include "app/screen.h"

namespace qv {

void StopSpindleBeforeRun(int32_t& ASteps) {
    if (gDisplay.MachineMode != 1) return;
    MachineState& m = gMachine;
    if (gParams.BrisanoSelected == 1 || gParams.TecoSelected != 0) {
        if (BrisanoLinkUp())
            brSpindleStop();
        else if (TecoLinkUp())
            Teco7300_StopSpindle(0);
        m.SpindleState = 0;
        m.SpindleSpeed = 0;
        NewIsControl(1, 0);
        RefreshOutputIcons();
    }
    if (gParams.Axis4Type != 2) return;
    if (MsgBox("Resetting spindle speed to zero.\rPress <OK> to continue or <CANCEL> to quit!",
               vbOKCancel + vbInformation, kAppTitle) == vbCancel)
        return;
    DriverSend(ControllerIsQB710() ? "v" + std::to_string(SpindleAxisRate()) : "v5000");
    if (gLink.mContinuousContour.BufferingMoves == 0) DriverGet("", "V", false, true);
    SendUCommand(15);
    DriverSend("m0,0,0," + std::to_string(ASteps));
    if (gLink.mContinuousContour.BufferingMoves == 0) DriverGet("", "M", false, true);
}

}  // namespace qv
