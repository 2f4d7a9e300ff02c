#pragma once
// The main window's serial-port control of the controller link (MSComm1).
#include "platform/serial_port.h"

namespace qv {

// The port the controller link opens; the system port unless one is installed.
SerialPort& MSComm1();
// Tests and simulators put their own port here (nullptr restores the system port).
void SetMSComm1(SerialPort* port);

}  // namespace qv
