#include "app/display/machine_commands.h"

#include "app/config/state.h"
#include "app/display/encoder_sync.h"
#include "app/display/readout.h"
#include "app/display/state.h"
#include "app/display/tool_path.h"
#include "app/display/work_area_setup.h"
#include "app/interp/state.h"
#include "app/link/accumulated_errors.h"
#include "app/link/controller_startup.h"
#include "app/link/counter_load.h"
#include "app/link/state.h"
#include "app/machine/spindle_drives.h"
#include "app/machine/state.h"
#include "app/mainwin/state.h"
#include "app/screen.h"

namespace qv {

namespace {

void ConnectSpindleDrive() {
    const MachineParameterSet& p = gParams;
    if (p.BrisanoSelected == 1 && gMachine.BrisanoConnected == 0) {
        gMachine.BrisanoConnected = brInitComm(p.SpindleComPort, p.SpindleBaud.c_str(), p.SpindleSettings.c_str());
    } else if (p.TecoSelected == -1 && !gMachine.TecoConnected) {
        gMachine.TecoConnected = Teco7300_InitComm(p.SpindleComPort, p.SpindleBaud.c_str(), p.SpindleSettings.c_str());
    }
}

}  // namespace

void mnuCtrlInitStrtPos_Click() {
    const MachineParameterSet& p = gParams;
    if (gLink.ControllerStatus == 0) gLink.ControllerStatus = InitControllerCard(p.ControllerType, p.CardAddress);
    ConnectSpindleDrive();
    gLink.XOffset = gLink.YOffset = gLink.ZOffset = gLink.AOffset = 0;
    gLink.XTarget = gLink.mxpos = gInterp.XParam = gDisplay.XPlotPos = p.XStartPos;
    gLink.YTarget = gLink.mypos = gInterp.YParam = gDisplay.YPlotPos = p.YStartPos;
    gLink.ZTarget = gLink.mzpos = gInterp.ZParam = gDisplay.ZPlotPos = p.ZStartPos;
    gLink.ATarget = gLink.mapos = gInterp.AParam = gDisplay.APlotPos = p.AStartPos;
    ShowToolPosition();
    if (gLink.ControllerStatus != 0 &&
        LoadCounters(gLink.mxpos, gLink.mypos, gLink.mzpos, gLink.mapos, "mnuCtrlInitStrtPos_Click ( )")) {
        SyncPelorin();
        ClearAccumulatedErrors();
    }
    if (gDisplay.GraphicsMode == 1 && gMainWin.StartupInProgress == 0 &&
        MsgBox("Restore Graphics?", vbYesNo + vbQuestion, kSystemMessage) == vbYes)
        MillSetupScreen();
    UpdateDRO(0);
}

}  // namespace qv
