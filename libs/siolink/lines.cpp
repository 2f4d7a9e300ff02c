// Line errors, modem lines, break and the library's fixed answers.
#include "libs/siolink/port_table.h"
#include "libs/siolink/siolink.h"

using namespace siolink;

namespace {

// SioDTR and SioRTS: 'S' raises the line and sets the record's bit, 'C'
// lowers it and clears the bit, 'R' reports the bit (not the line).
int32_t LineCommand(int32_t port, int32_t letter, uint8_t bit, int (qv::SerialPort::*set)(bool)) {
    int32_t code = 0;
    PortRecord* record = OpenRecord(port, code);
    if (!record) return code;
    // Just the low byte counts: 0x153 is taken as 0x53, 'S'. Lower-case letters are refused.
    switch (LowByte(letter)) {
        case 'S':
            // The bit records the request, whether or not the device accepts it. SioParms and
            // SioFlow later raise the line again from this bit.
            record->lineBits |= bit;
            // The device reports success as 0; the library's callers expect 1.
            return ((*record->device).*set)(true) == 0 ? 1 : 0;
        case 'C':
            // The complement is an int, so it is cut back to a byte: for bit 0x01 the mask is
            // 0xFE, which leaves the other line's bit alone.
            record->lineBits &= static_cast<uint8_t>(~bit);
            return ((*record->device).*set)(false) == 0 ? 1 : 0;
        // SioReset raises both lines without setting these bits, so right after a first open this
        // gives 0.
        case 'R': return record->lineBits & bit;
        default: return kBadLetter;
    }
}

int32_t ModemLine(int32_t port, int32_t mask) {
    int32_t code = 0;
    PortRecord* record = OpenRecord(port, code);
    if (!record) return code;
    // A line that is on answers with its own mask bit, not with 1.
    return ModemInputs(record->Fd()) & mask;
}

}  // namespace

extern "C" {

int32_t SioStatus(int32_t port, int32_t mask) {
    int32_t code = 0;
    PortRecord* record = OpenRecord(port, code);
    if (!record) return code;
    // All pending flags are taken before the mask is applied. With parity (0x4) and framing (0x8)
    // pending, a mask of 0x4 returns 4 and the framing error is not reported again.
    return static_cast<int32_t>(TakeErrorFlags(*record) & static_cast<uint32_t>(mask));
}

int32_t SioDTR(int32_t port, int32_t letter) { return LineCommand(port, letter, kDtrRaised, &qv::SerialPort::SetDtr); }
int32_t SioRTS(int32_t port, int32_t letter) { return LineCommand(port, letter, kRtsRaised, &qv::SerialPort::SetRts); }

int32_t SioCTS(int32_t port) { return ModemLine(port, kCtsOn); }
int32_t SioDSR(int32_t port) { return ModemLine(port, kDsrOn); }
int32_t SioRI(int32_t port) { return ModemLine(port, kRingOn); }
int32_t SioDCD(int32_t port) { return ModemLine(port, kCarrierOn); }

int32_t SioBrkSig(int32_t port, int32_t letter) {
    int32_t code = 0;
    PortRecord* record = OpenRecord(port, code);
    if (!record) return code;
    switch (LowByte(letter)) {
        case 'A': return SetBreak(record->Fd(), true) ? 1 : 0;
        case 'C': return SetBreak(record->Fd(), false) ? 1 : 0;
        // Leaves the line as it is, though the port must still be open.
        case 'D': return 0;
        default: return kBadLetter;
    }
}

// Needs no port. Here -1 means an unknown letter, where the other letter commands answer
// kBadLetter.
int32_t SioInfo(int32_t letter) {
    switch (LowByte(letter)) {
        case '3': return 32;
        case '?': return 0;
        case 'I': return 1;
        case 'V': return 32;
        default: return -1;
    }
}

}  // extern "C"
