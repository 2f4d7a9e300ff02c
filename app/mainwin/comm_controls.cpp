/*
 * Hands out the installed serial port, or else a system port created on first need and then kept.
 */
#include "app/mainwin/comm_controls.h"

#include <memory>

namespace qv {

namespace {
SerialPort* gInstalledPort = nullptr;
}  // namespace

SerialPort& MSComm1() {
    if (gInstalledPort != nullptr) return *gInstalledPort;
    static std::unique_ptr<SerialPort> system = CreateSystemSerialPort();
    return *system;
}

void SetMSComm1(SerialPort* port) { gInstalledPort = port; }

}  // namespace qv
