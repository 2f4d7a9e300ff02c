// Line settings of an open port: rate, framing and flow control.
#include "libs/siolink/port_table.h"
#include "libs/siolink/siolink.h"

using namespace siolink;

namespace {

const uint32_t kBaudTable[] = {110, 300, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};

// Applies `wanted`; when the system refuses, the record and the line go back
// to what they had, so one refused value does not spoil later changes.
bool ChangeSettings(PortRecord& record, const LineSettings& wanted) {
    const LineSettings previous = record.settings;
    record.settings = wanted;
    if (ApplySettings(record)) return true;
    record.settings = previous;
    ApplySettings(record);
    return false;
}

// What SioDTR and SioRTS raised stays raised across a settings change.
void ReassertLines(PortRecord& record) {
    if (record.lineBits & kDtrRaised) record.device->SetDtr(true);
    if (record.lineBits & kRtsRaised) record.device->SetRts(true);
}

}  // namespace

extern "C" {

int32_t SioBaud(int32_t port, uint32_t baudCode) {
    int32_t code = 0;
    PortRecord* record = OpenRecord(port, code);
    if (!record) return code;
    LineSettings wanted = record->settings;
    wanted.baud = baudCode <= 9 ? kBaudTable[baudCode] : baudCode;
    return ChangeSettings(*record, wanted) ? 1 : 0;
}

int32_t SioParms(int32_t port, int32_t parity, int32_t stopBits, int32_t wordLength) {
    int32_t code = 0;
    PortRecord* record = OpenRecord(port, code);
    if (!record) return code;
    LineSettings wanted = record->settings;
    wanted.parity = LowByte(parity);
    wanted.stopBits = LowByte(stopBits);
    wanted.byteSize = LowByte(wordLength);
    if (!ChangeSettings(*record, wanted)) return kSystemFailed;
    ReassertLines(*record);
    return 0;
}

int32_t SioFlow(int32_t port, int32_t letter) {
    int32_t code = 0;
    PortRecord* record = OpenRecord(port, code);
    if (!record) return code;
    LineSettings wanted = record->settings;
    const uint8_t which = LowByte(letter);
    if (which == 'H') wanted.flow = Flow::Hardware;
    if (which == 'S') wanted.flow = Flow::XonXoff;
    if (which == 'N') wanted.flow = Flow::None;
    if (!ChangeSettings(*record, wanted)) return kSystemFailed;
    // Without hardware handshake RTS is not raised by the settings.
    if (which == 'S' || which == 'N') record->device->SetRts(false);
    ReassertLines(*record);
    return 0;
}

}  // extern "C"
