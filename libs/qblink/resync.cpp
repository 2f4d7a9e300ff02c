// Finding the next frame after a damaged one.
#include "libs/qblink/receiver.h"
#include "libs/qblink/sio_imports.h"
#include "libs/qblink/ui_hooks.h"

namespace qblink {

namespace {

constexpr int kResyncBufferSize = 40;
// A line that keeps sending without a frame start must not hold the caller:
// after this many bytes the hunt stops and the rest waits for later calls.
constexpr int kMaxBytesPerCall = 512;

// One byte, or the negative code after its box.
int32_t ReadByte(int32_t port) {
    const int32_t got = Sio().Getc(port);
    if (got < 0) ShowSioError(got);
    return got;
}

int32_t PushBack(int32_t port, uint8_t byte) {
    const int32_t rc = Sio().UnGetc(port, byte);
    if (rc < 0) ShowSioError(rc);
    return rc;
}

}  // namespace

int32_t ResyncReceiver(int32_t port) {
    uint8_t collected[kResyncBufferSize];
    int budget = kMaxBytesPerCall;
    for (;;) {
        // Hunt: up to and including the next byte with bit 7 set.
        int count = 0;
        int32_t last = 0;
        while (Sio().RxQue(port) != 0) {
            if (budget-- == 0) return 0;
            last = ReadByte(port);
            if (last < 0) return last;
            ++count;
            if (last & 0x80) break;
        }
        if (count == 0) return 0;

        // Collect: from there up to the next address byte.
        collected[0] = static_cast<uint8_t>(last);
        int length = 1;
        bool full = false;
        for (;;) {
            const int32_t waiting = Sio().RxQue(port);
            if (waiting < 0) return waiting;
            if (waiting == 0) break;
            if (length == kResyncBufferSize) {
                full = true;
                break;
            }
            if (budget-- == 0) return 0;
            const int32_t got = ReadByte(port);
            if (got < 0) return got;
            collected[length++] = static_cast<uint8_t>(got);
            if (got & 0x80) break;
        }
        if (full) continue;  // no frame end in reach: hunt again from here

        const int final = length - 1;
        if (final <= 1) return 0;
        if (collected[final] == collected[0]) {
            // A frame of the same address closed. The port keeps one pushed-
            // back byte, so what stays is the header.
            for (int i = final; i >= 0; --i) {
                const int32_t rc = PushBack(port, collected[i]);
                if (rc < 0) return rc;
            }
            return 0;
        }
        // Another address: that byte may start the next frame.
        const int32_t rc = PushBack(port, collected[final]);
        if (rc < 0) return rc;
    }
}

}  // namespace qblink
