#pragma once
// The serial spindle drives' links as the main window and the parameter
// dialog open and close them: the Brisano 100 (ASCII frames) and the TECO
// 7300CV (Modbus RTU), both on the main window's spindle port MSComm2
// (platform/devices.h), and the quiet-errors switch that the serial-spindle
// detection turns on while it tries settings.
#include <cstdint>
#include <string>

#include "app/machine/teco_drive.h"

namespace qv {

class SerialPort;

// Opens the Brisano link on `commCtl` as port `portNumber`. `baud` and
// `parity` come back corrected ("9600"; "N,8,1", "E,7,1" or "O,7,1").
// Returns 1 when the drive answered the connect command, 0 when nothing was
// tried (controller offline) or the port failed (SpindleErrorCode holds the
// number), else the drive's answer as a number (-1 none or unrecognised).
// Callers store it in BrisanoConnected.
int32_t brInitComm(SerialPort& commCtl, int32_t portNumber, std::string& baud, std::string& parity);
// The same on MSComm2 with the setup's texts left as they are.
int16_t brInitComm(int16_t port, const char* baud, const char* settings);
// Sends the disconnect command, clears BrisanoConnected and closes the port.
int32_t brCloseSpindleDrive();
// Clears BrisanoConnected and closes the port without a word to the drive.
int32_t brCloseSpindlePort();

// Quiet-errors switch (-1/0): while on, neither link asks its communication
// questions; an unrecognised Brisano answer drops the drive silently.
void brSpindleQuietErrors(int16_t quiet);
int16_t brSpindleErrorsQuiet();

// Opens the TECO link on `rcommDL` as port `port` and sets the drive up for
// it; True (-1) when the drive answered its limit read twice alike. `baud`
// and `commSettings` come back corrected. Callers store it in TecoConnected.
int16_t Teco7300_InitComm(SerialPort& rcommDL, int16_t port, std::string& baud, std::string& commSettings);
// The same on MSComm2 with the setup's texts left as they are.
int16_t Teco7300_InitComm(int16_t port, const char* baud, const char* settings);
// Restores the drive's link registers (when selected and connected) and
// closes the port; returns 0.
int16_t Teco7300_CloseComm();
// Writes the drive parameters of the program folder's file `fileName` to a
// connected TECO drive; an unreadable file or a bad value shows an error box
// and stops the writing.
void Teco7300_WriteDefaultSettings(const std::string& fileName);

// The selected drive's link is up: Brisano connected with 1 (a failed
// connect leaves -1 or another answer), TECO connected.
bool BrisanoLinkUp();
bool TecoLinkUp();
// A selected serial drive whose link is down when the spindle is to start:
// tells the operator rather than letting the program run on without it.
void ReportSpindleDriveDown();

// Opens the link of the selected serial drive when it is not up yet, unless
// the operator declined further TECO checks at start-up (TecoInitResult).
void ConnectSpindleDrive();

}  // namespace qv
