// Bytes in and out of an open port, the pushed-back byte and the queues.
#include <algorithm>
#include <cstring>
#include <string>

#include "libs/siolink/port_table.h"
#include "libs/siolink/siolink.h"

using namespace siolink;

namespace {
// Reads are taken in pieces of this size, so a large count asks for no
// large buffer of our own.
constexpr int32_t kReadPiece = 4096;
}  // namespace

extern "C" {

int32_t SioPutc(int32_t port, int32_t byte) {
    int32_t code = 0;
    PortRecord* record = OpenRecord(port, code);
    if (!record) return code;
    // Built with an explicit length, so a zero byte goes out like any other.
    return record->device->Output(std::string(1, static_cast<char>(LowByte(byte)))) == 0 ? 0 : kSystemFailed;
}

int32_t SioPuts(int32_t port, const char* buffer, int32_t count) {
    int32_t code = 0;
    PortRecord* record = OpenRecord(port, code);
    if (!record) return code;
    // Tested before the buffer, so a null buffer with nothing to send answers 0 and not kNoByte.
    if (count <= 0) return 0;
    if (!buffer) return kNoByte;
    if (record->device->Output(std::string(buffer, static_cast<size_t>(count))) != 0) return kSystemFailed;
    return count;
}

int32_t SioGetc(int32_t port) {
    int32_t code = 0;
    PortRecord* record = OpenRecord(port, code);
    if (!record) return code;
    // Zero marks the slot as empty. A pushed-back byte is handed out once, ahead of whatever the
    // device holds.
    if (record->pushedBack != 0) {
        const uint8_t byte = record->pushedBack;
        record->pushedBack = 0;
        return byte;
    }
    TakeErrorFlags(*record);
    // With nothing waiting the call answers at once and never reaches Input.
    if (record->device->InBufferCount() <= 0) return kNoByte;
    std::string byte;
    if (record->device->Input(byte, 1) != 0) return kSystemFailed;
    if (byte.empty()) return kNoByte;
    // Through uint8_t a byte of 0xFF comes back as 255; a signed char would make it -1, which
    // SioRxClear takes for the end.
    return static_cast<uint8_t>(byte[0]);
}

int32_t SioGets(int32_t port, char* buffer, int32_t count) {
    int32_t code = 0;
    PortRecord* record = OpenRecord(port, code);
    if (!record) return code;
    if (count <= 0) return 0;
    if (!buffer) return kNoByte;
    // The pushed-back byte is answered alone: with a count of 10 the call returns 1, and the
    // device is read by the next call.
    if (record->pushedBack != 0) {
        buffer[0] = static_cast<char>(record->pushedBack);
        record->pushedBack = 0;
        return 1;
    }
    int32_t placed = 0;
    while (placed < count) {
        // A count of 10000 is asked for as 4096, 4096 and 1808.
        const int32_t want = std::min(count - placed, kReadPiece);
        std::string piece;
        // Bytes already placed outrank the failure, which is reported only when nothing was read
        // before it.
        if (record->device->Input(piece, want) != 0) return placed > 0 ? placed : kSystemFailed;
        std::memcpy(buffer + placed, piece.data(), piece.size());
        placed += static_cast<int32_t>(piece.size());
        // A short piece ends the read, so the answer may be less than count.
        if (static_cast<int32_t>(piece.size()) < want) break;
    }
    return placed;
}

int32_t SioUnGetc(int32_t port, int32_t byte) {
    int32_t code = 0;
    PortRecord* record = OpenRecord(port, code);
    if (!record) return code;
    // There is one slot, so a second call replaces the byte still waiting.
    record->pushedBack = LowByte(byte);
    return 0;
}

int32_t SioRxClear(int32_t port) {
    int32_t code = 0;
    if (!OpenRecord(port, code)) return code;
    // Draining through SioGetc drops the pushed-back byte too. The first negative answer ends the
    // loop.
    while (SioGetc(port) >= 0) {
    }
    return 0;
}

int32_t SioTxClear(int32_t port) {
    int32_t code = 0;
    PortRecord* record = OpenRecord(port, code);
    if (!record) return code;
    DiscardOutput(record->Fd());
    return 0;
}

int32_t SioRxQue(int32_t port) {
    int32_t code = 0;
    PortRecord* record = OpenRecord(port, code);
    if (!record) return code;
    TakeErrorFlags(*record);
    return std::max(record->device->InBufferCount(), 0);
}

int32_t SioTxQue(int32_t port) {
    int32_t code = 0;
    PortRecord* record = OpenRecord(port, code);
    if (!record) return code;
    TakeErrorFlags(*record);
    int queued = 0;
    // A queue that cannot be measured also reads as 0.
    return OutputQueued(record->Fd(), queued) ? queued : 0;
}

}  // extern "C"
