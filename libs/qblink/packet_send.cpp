// The command frame, the quiet-line wait and qbXmitPacket.
#include "libs/qblink/packet_send.h"

#include "libs/qblink/library_state.h"
#include "libs/qblink/qblink.h"
#include "libs/qblink/sio_imports.h"
#include "libs/qblink/timing.h"
#include "libs/qblink/ui_hooks.h"

namespace qblink {

namespace {

constexpr int32_t kParameterError = -100;
constexpr int32_t kSystemFailed = -103;
constexpr int32_t kBaudChangeRefused = -200;
constexpr int kFrameBufferSize = kMaxCommand + 4;
// Three unchanged readings this far apart make a quiet line.
constexpr int kQuietStepMs = 3;
// While bytes keep arriving for longer than this, the send gives up.
constexpr double kQuietLimitMs = 1000;

struct Frame {
    char bytes[kFrameBufferSize];
    int length = 0;
};

// A, the command's characters, A, and the 7-bit sum of those. Reads the
// command no further than its terminator or one byte past what fits.
int32_t BuildFrame(const char* command, uint8_t a, Frame& frame) {
    int length = 0;
    while (command[length] != 0) {
        if (length == kMaxCommand || static_cast<unsigned char>(command[length]) >= 0x80) return kBadCommand;
        ++length;
    }
    frame.bytes[0] = static_cast<char>(a);
    for (int i = 0; i < length; ++i) frame.bytes[1 + i] = command[i];
    frame.bytes[length + 1] = static_cast<char>(a);
    unsigned sum = 0;
    for (int i = 0; i < length + 2; ++i) sum += static_cast<unsigned char>(frame.bytes[i]);
    frame.bytes[length + 2] = static_cast<char>(sum & 0x7F);
    frame.bytes[length + 3] = 0;
    frame.length = length + 3;
    return 0;
}

// Waits until three readings of the bytes waiting, 3 ms apart, equal the
// first. The bytes stay in the queue for the receiver.
int32_t WaitForQuietLine(int32_t port) {
    const double start = NowMs();
    for (;;) {
        const int32_t first = Sio().RxQue(port);
        if (first < 0) {
            ShowSioError(first);
            return first;
        }
        bool quiet = true;
        for (int i = 0; i < 3 && quiet; ++i) {
            DelayMs(kQuietStepMs);
            const int32_t now = Sio().RxQue(port);
            if (now < 0) {
                ShowSioError(now);
                return now;
            }
            quiet = now == first;
        }
        if (quiet) return 0;
        if (NowMs() - start > kQuietLimitMs) return kParameterError;
    }
}

}  // namespace

int32_t SendCommand(const char* command, uint8_t a, int32_t port) {
    Frame frame;
    if (BuildFrame(command, a, frame) != 0) return kBadCommand;
    State().link.frameLength = frame.length;
    const int32_t quiet = WaitForQuietLine(port);
    if (quiet < 0) return quiet;
    const int32_t written = Sio().Puts(port, frame.bytes, frame.length);
    if (written < 0) {
        ShowSioError(written);
        return written;
    }
    return written == frame.length ? 0 : kSystemFailed;
}

}  // namespace qblink

using namespace qblink;

extern "C" int32_t qbXmitPacket(const char* command, const unsigned char* address, const int32_t* port) {
    if (!command || !address || !port) return kParameterError;
    uint8_t a = *address | 0x80;
    const bool baudChange = command[0] == '~';
    LinkState& link = State().link;
    if (baudChange) {
        if (!link.scanDone) {
            ShowMessage("Baud rate cannot be changed." QBLINK_NEWLINE "Must call qbCheckDevices() first.");
            return kBaudChangeRefused;
        }
        if (command[1] < '0' || command[1] > '4') return kBadCommand;
        a = 0x80;  // every device changes its rate
    }
    const int32_t rc = SendCommand(command, a, *port);
    if (rc != 0) return rc;
    if (baudChange) {
        // Only a change that went out waits for its acknowledgements.
        link.baudChangePending = 1;
        link.ackCount = 0;
        link.newRateDigit = command[1];
    }
    return 0;
}
