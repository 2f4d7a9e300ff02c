#pragma once
// A simulated serial spindle drive (the Brisano or the TECO of sim/) on the
// spindle port, serial port 2 at 9600 baud and N,8,1, in-process: made after
// the program's state is reset, it sets the port's parameters, and when it
// goes the port the program had is put back. The drive chosen and the gear
// are the test's.
#include <memory>

#include "app/config/state.h"
#include "app/machine/spindle_drives.h"
#include "platform/devices.h"
#include "sim/device_serial_port.h"

namespace qv::test {

class SpindlePortDrive {
public:
    SpindlePortDrive() : previous_(gDevices.MSComm2) {
        gParams.SpindleComPort = 2;
        gParams.SpindleBaud = "9600";
        gParams.SpindleSettings = "N,8,1";
    }
    ~SpindlePortDrive() { gDevices.MSComm2 = previous_; }
    SpindlePortDrive(const SpindlePortDrive&) = delete;
    SpindlePortDrive& operator=(const SpindlePortDrive&) = delete;

    // Puts `drive` on the port and connects to it as the program's start does.
    void Wire(sim::SerialDevice& drive) {
        port_ = std::make_unique<sim::DeviceSerialPort>(drive);
        gDevices.MSComm2 = port_.get();
        ConnectSpindleDrive();
    }

private:
    SerialPort* previous_;
    std::unique_ptr<sim::DeviceSerialPort> port_;
};

}  // namespace qv::test
