// Opening and closing a port.
#include "libs/siolink/port_table.h"
#include "libs/siolink/siolink.h"

using namespace siolink;

extern "C" {

int32_t SioReset(int32_t port, int32_t rxQueueSize, int32_t txQueueSize) {
    // The kernel sizes a terminal's queues itself; the sizes asked for have
    // nothing to set here.
    (void)rxQueueSize;
    (void)txQueueSize;
    PortRecord* record = AnyRecord(port);
    if (!record) return kBadPort;
    // The device is held exclusively: a second open could only fail, and the
    // connection that is open must keep its record.
    if (record->IsOpen()) return kSystemFailed;
    std::unique_ptr<qv::SerialPort> device = qv::CreateSystemSerialPort();
    if (device->Open(port + 1) != 0) return kSystemFailed;
    record->device = std::move(device);
    record->settings = LineSettings{};
    if (!ApplySettings(*record) || record->device->SetDtr(true) != 0 || record->device->SetRts(true) != 0) {
        // A port left half set up would pass for open; close it again.
        record->device.reset();
        return kSystemFailed;
    }
    TakeErrorFlags(*record);  // errors from before the open are not this caller's
    return 0;
}

int32_t SioDone(int32_t port) {
    int32_t code = 0;
    PortRecord* record = OpenRecord(port, code);
    if (!record) return code;
    record->device->Close();
    record->device.reset();
    return 1;
}

}  // extern "C"
