#include "app/machine/spindle_drives.h"

#include "app/config/state.h"
#include "app/machine/state.h"
#include "app/screen.h"
#include "platform/devices.h"

namespace qv {

bool BrisanoLinkUp() { return gParams.BrisanoSelected == 1 && gMachine.BrisanoConnected == 1; }
bool TecoLinkUp() { return gParams.TecoSelected != 0 && gMachine.TecoConnected != 0; }

void ReportSpindleDriveDown() {
    MsgBox("The serial spindle drive is not connected: the spindle was not started.\r\n\r\n"
           "Check power, cables and the \"Serial Spindle\" settings in \"Options | Machine Parameters\".",
           vbExclamation, kSystemMessage);
}

void ConnectSpindleDrive() {
    MachineParameterSet& p = gParams;
    MachineState& m = gMachine;
    if (m.TecoInitResult != 0) return;
    if (p.BrisanoSelected == 1 && m.BrisanoConnected != 1) {
        m.BrisanoConnected = static_cast<int16_t>(brInitComm(MSComm2(), p.SpindleComPort, p.SpindleBaud, p.SpindleSettings));
    } else if (p.TecoSelected != 0 && m.TecoConnected == 0) {
        m.TecoConnected = Teco7300_InitComm(MSComm2(), p.SpindleComPort, p.SpindleBaud, p.SpindleSettings);
    }
}

}  // namespace qv
