#include "app/machine/spindle_drives.h"

#include "app/machine/state.h"

namespace qv {

int16_t brInitComm(int16_t, const char*, const char*) { return 0; }

void brCloseSpindleDrive() { gMachine.BrisanoConnected = 0; }

int16_t Teco7300_InitComm(int16_t, const char*, const char*) { return 0; }

void Teco7300_StopSpindle(bool) {}

void Teco7300_CloseComm() {}

}  // namespace qv
