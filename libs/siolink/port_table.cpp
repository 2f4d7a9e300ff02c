/*
 * Holds the port records and the steps the Siolink calls share. A call first gets its record
 * through AnyRecord or OpenRecord, which turn a bad number or a closed port into a null pointer.
 * Settings are kept in the record and carried to the device by ApplySettings, while TakeErrorFlags
 * compares the system's error counts with those the record last saw.
 */
#include "libs/siolink/port_table.h"

#include <limits>

namespace siolink {

namespace {

PortRecord g_ports[kPortCount];

bool ValidPort(int32_t port) { return port >= 0 && port < kPortCount; }

}  // namespace

PortRecord* AnyRecord(int32_t port) { return ValidPort(port) ? &g_ports[port] : nullptr; }

PortRecord* OpenRecord(int32_t port, int32_t& code) {
    PortRecord* record = AnyRecord(port);
    if (!record) {
        code = kBadPort;
        return nullptr;
    }
    if (!record->IsOpen()) {
        code = kNotOpen;
        return nullptr;
    }
    code = 0;
    return record;
}

bool ApplySettings(PortRecord& record) {
    const LineSettings& s = record.settings;
    qv::SerialSettings wanted;
    // A rate above the int range, such as 3000000000, would not survive the cast below.
    if (s.baud == 0 || s.baud > static_cast<uint32_t>(std::numeric_limits<int>::max())) return false;
    wanted.baud = static_cast<int>(s.baud);
    // Parity and stop bits are checked before SetSettings, so a value refused here never reaches
    // the device.
    switch (s.parity) {
        case 0:
        case 3:  // mark and space are set on top, below
        case 4: wanted.parity = 'N'; break;
        case 1: wanted.parity = 'O'; break;
        case 2: wanted.parity = 'E'; break;
        default: return false;
    }
    switch (s.stopBits) {
        case 0: wanted.stopBits = 1; break;
        case 2: wanted.stopBits = 2; break;
        default: return false;  // one and a half stop bits: Linux lines have none
    }
    wanted.dataBits = s.byteSize;
    if (record.device->SetSettings(wanted) != 0) return false;
    // Must follow SetSettings, which was given 'N' for mark and space; the parity passed here
    // tells them apart.
    return ApplyTtyExtras(record.Fd(), s.flow, s.parity);
}

uint32_t TakeErrorFlags(PortRecord& record) {
    LineErrorCounts now;
    // When the counts cannot be read, errorsSeen stays as it was, so those errors still show at
    // the next successful read.
    if (!ReadLineErrors(record.Fd(), now)) return 0;
    const LineErrorCounts& seen = record.errorsSeen;
    uint32_t flags = 0;
    // Any difference counts, so a counter that wraps is noticed too. Going from 5 to 7 sets the
    // flag once; how many errors there were is lost.
    if (now.bufferOverrun != seen.bufferOverrun) flags |= kErrRxOver;
    if (now.overrun != seen.overrun) flags |= kErrOverrun;
    if (now.parity != seen.parity) flags |= kErrParity;
    if (now.frame != seen.frame) flags |= kErrFrame;
    if (now.brk != seen.brk) flags |= kErrBreak;
    record.errorsSeen = now;
    return flags;
}

void ResetPortTable() {
    // Assigning a fresh record destroys the old device object along with the bits and settings.
    for (PortRecord& record : g_ports) record = PortRecord{};
}

}  // namespace siolink
