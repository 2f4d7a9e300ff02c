#pragma once
// The serial spindle drives' links: the Brisano 100 and the TECO 7300CV. The
// drives' protocols are not built yet: no link ever comes up, so opening
// answers "not connected" and closing or stopping a link that is down does
// nothing.
#include <cstdint>

namespace qv {

// Opens the Brisano link on the spindle port; 1 when it is up, else 0.
int16_t brInitComm(int16_t port, const char* baud, const char* settings);
// Releases the Brisano drive and closes its port.
void brCloseSpindleDrive();
// Opens and probes the TECO link; its connected flag.
int16_t Teco7300_InitComm(int16_t port, const char* baud, const char* settings);
// Commands the TECO drive to stop; with `wait` watches it run down.
void Teco7300_StopSpindle(bool wait);
// Restores the TECO drive's registers and closes its port.
void Teco7300_CloseComm();
// Opens the link of the selected serial drive when it is not up yet, unless
// the operator declined further TECO checks at start-up (TecoInitResult).
void ConnectSpindleDrive();

}  // namespace qv
