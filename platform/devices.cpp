/*
 * Creates the system's own devices, each on the first call of its accessor, and defines the table
 * that points to them. The table's default values call these accessors during static
 * initialisation; function-local statics make that work whatever order the source files are
 * initialised in.
 */
#include "platform/devices.h"

#include <memory>

#include "platform/clock.h"
#include "platform/device_channel.h"
#include "platform/hid_device.h"
#include "platform/printer.h"
#include "platform/program_starter.h"
#include "platform/serial_port.h"

namespace qv {

namespace {

class NoPrinterProbe : public PrinterProbe {
public:
    bool DefaultPrinterReadable() override { return false; }
};

}  // namespace

Clock& SystemClock() {
    static OsClock clock;
    return clock;
}

SerialPort& SystemSerialPort() {
    static const std::unique_ptr<SerialPort> port = CreateSystemSerialPort();
    return *port;
}

SerialPort& SystemSpindleSerialPort() {
    // A port object apart from SystemSerialPort's, so the two serial links do not share one
    // object's state.
    static const std::unique_ptr<SerialPort> port = CreateSystemSerialPort();
    return *port;
}

HidDevice& SystemHidDevice() {
    static const std::unique_ptr<HidDevice> device = CreateSystemHidDevice();
    return *device;
}

DeviceChannel& SystemDeviceChannel() {
    static const std::unique_ptr<DeviceChannel> channel = CreateSystemDeviceChannel();
    return *channel;
}

PrinterProbe& NoPrinter() {
    static NoPrinterProbe probe;
    return probe;
}

ProgramStarter& SystemProgramStarter() {
    static SystemStarter starter;
    return starter;
}

Devices gDevices;

}  // namespace qv
