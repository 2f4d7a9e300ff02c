#include "app/machine/spindle_drives.h"

#include "app/config/state.h"
#include "app/machine/state.h"

namespace qv {

int16_t brInitComm(int16_t, const char*, const char*) { return 0; }

void brCloseSpindleDrive() { gMachine.BrisanoConnected = 0; }

int16_t Teco7300_InitComm(int16_t, const char*, const char*) { return 0; }

void Teco7300_StopSpindle(bool) {}

void Teco7300_CloseComm() {}

void ConnectSpindleDrive() {
    const MachineParameterSet& p = gParams;
    MachineState& m = gMachine;
    if (m.TecoInitResult != 0) return;
    if (p.BrisanoSelected == 1 && m.BrisanoConnected == 0) {
        m.BrisanoConnected = brInitComm(p.SpindleComPort, p.SpindleBaud.c_str(), p.SpindleSettings.c_str());
    } else if (p.TecoSelected != 0 && m.TecoConnected == 0) {
        m.TecoConnected = Teco7300_InitComm(p.SpindleComPort, p.SpindleBaud.c_str(), p.SpindleSettings.c_str());
    }
}

}  // namespace qv
