#include "app/machine/spindle_drives.h"

#include "app/config/state.h"
#include "app/machine/drive_state.h"
#include "app/machine/state.h"

namespace qv {

int32_t brInitComm(SerialPort&, int32_t, std::string&, std::string&) { return 0; }
int16_t brInitComm(int16_t, const char*, const char*) { return 0; }
int32_t brCloseSpindleDrive() { gMachine.BrisanoConnected = 0; return 0; }
int32_t brCloseSpindlePort() { gMachine.BrisanoConnected = 0; return 0; }
void brSpindleQuietErrors(int16_t quiet) { gDrives.SpindleQuiet = quiet; }
int16_t brSpindleErrorsQuiet() { return gDrives.SpindleQuiet; }
int16_t Teco7300_InitComm(SerialPort&, int16_t, std::string&, std::string&) { return 0; }
int16_t Teco7300_InitComm(int16_t, const char*, const char*) { return 0; }
int16_t Teco7300_CloseComm() { return 0; }
void Teco7300_WriteDefaultSettings(const std::string&) {}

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
