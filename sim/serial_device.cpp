/*
 * Turns a device's whole reply into what the host receives: silence wins over echo, and echo over
 * truncation.
 */
#include "sim/serial_device.h"

namespace qv::sim {

std::vector<DeviceReply> ShapeReply(const std::string& request, std::string reply, const LineFaults& faults) {
    if (faults.silent) return {};
    if (faults.echo) return {{request, faults.lateSeconds}};
    // A limit of 3 cuts an 8-byte reply to its first 3 bytes.
    if (faults.partialBytes > 0 && reply.size() > static_cast<size_t>(faults.partialBytes))
        reply.resize(static_cast<size_t>(faults.partialBytes));
    if (reply.empty()) return {};
    return {{reply, faults.lateSeconds}};
}

bool SameLine(const SerialSettings& a, const SerialSettings& b) {
    return a.baud == b.baud && a.parity == b.parity && a.dataBits == b.dataBits;
}

}  // namespace qv::sim
