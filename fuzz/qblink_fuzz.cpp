// Arbitrary bytes as what devices send back, through Qblink's receiver one
// byte per call, as a program polling qbProcessChar takes them. The last
// input byte chooses: bit 0 the detailed messages, bit 1 an endless line
// (the bytes repeated for ever), bits 2-3 a baud change pending for 1 to 3
// devices, bits 4-6 the new rate's digit. The byte before it, when not 0,
// is the read that fails.
// Every call returns a status the library defines, writes a terminated
// message inside the caller's 100 bytes and touches nothing past the 52-byte
// reply buffer; the endless line never holds a call.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "libs/qblink/library_state.h"
#include "libs/qblink/qblink.h"
#include "libs/qblink/sio_imports.h"

namespace {

using namespace qblink;

void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

struct Line {
    std::string bytes;
    size_t pos = 0;
    bool endless = false;
    uint8_t pushedBack = 0;
    size_t reads = 0;
    size_t failingRead = 0;  // 0: none
    int32_t baudCode = 9;
};
Line g_line;

int32_t Getc(int32_t) {
    if (g_line.pushedBack) {
        const uint8_t b = g_line.pushedBack;
        g_line.pushedBack = 0;
        return b;
    }
    if (++g_line.reads == g_line.failingRead) return -103;
    if (g_line.endless) return static_cast<uint8_t>(g_line.bytes[g_line.pos++ % g_line.bytes.size()]);
    if (g_line.pos >= g_line.bytes.size()) return -100;
    return static_cast<uint8_t>(g_line.bytes[g_line.pos++]);
}
int32_t RxQue(int32_t) {
    if (g_line.endless) return 64;
    return static_cast<int32_t>(g_line.bytes.size() - g_line.pos);
}
int32_t UnGetc(int32_t, int32_t byte) {
    g_line.pushedBack = static_cast<uint8_t>(byte);
    return 0;
}
int32_t Baud(int32_t, uint32_t code) {
    g_line.baudCode = static_cast<int32_t>(code);
    return 1;
}
int32_t Reset(int32_t, int32_t, int32_t) { return 0; }
int32_t Done(int32_t) { return 1; }
int32_t Parms(int32_t, int32_t, int32_t, int32_t) { return 0; }
int32_t Puts(int32_t, const char*, int32_t count) { return count; }
int32_t RxClear(int32_t) { return 0; }

const SioImports kLine = {Reset, Done, Baud, Parms, Puts, Getc, UnGetc, RxClear, RxQue};

// All a call reads: the library's state, the reply bytes and addresses it
// keeps from one call to the next, the message, and where the line stands.
// Two calls that start from equal snapshots do the same.
struct Snapshot {
    LibraryState library;
    unsigned char reply[kReplySize];
    char message[kMessageSize];
    int32_t addresses[2];
    size_t pos;
    uint8_t pushedBack;
    int32_t baudCode;

    void Take(const unsigned char* r, const char* m, const int32_t* a) {
        std::memcpy(&library, &State(), sizeof library);
        std::memcpy(reply, r, sizeof reply);
        std::memcpy(message, m, sizeof message);
        std::memcpy(addresses, a, sizeof addresses);
        pos = g_line.pos % g_line.bytes.size();
        pushedBack = g_line.pushedBack;
        baudCode = g_line.baudCode;
    }
    // Byte for byte, padding too: equal bytes are equal states (unequal
    // padding only lets a repeat go unnoticed).
    bool operator==(const Snapshot& other) const { return std::memcmp(this, &other, sizeof *this) == 0; }
};

bool Defined(int32_t r) {
    return r == -100 || r == -103 || r == -1 || (r >= 0 && r <= 32) || r == 38 || r == 82;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const uint8_t options = data[size - 1];
    g_line = Line{};
    g_line.bytes.assign(reinterpret_cast<const char*>(data), size - 2);
    g_line.failingRead = data[size - 2];
    g_line.endless = (options & 0x02) && !g_line.bytes.empty();

    ResetLibraryState();
    SetSioImports(&kLine);
    const unsigned char verbose = options & 0x01;
    qbDebug(&verbose);
    const int devices = (options >> 2) & 0x03;
    if (devices) {
        State().link.scanDone = 1;
        State().scan.deviceCount = devices;
        State().link.baudChangePending = 1;
        State().link.newRateDigit = '0' + ((options >> 4) & 0x07) % 5;
    }

    // Exactly the sizes the library is promised, so ASan sees any byte past them.
    auto reply = std::make_unique<unsigned char[]>(kReplySize);
    auto message = std::make_unique<char[]>(kMessageSize);
    std::memset(message.get(), 'm', kMessageSize);
    std::memcpy(message.get(), "untouched", 10);
    int32_t addresses[2] = {0, 0};
    const int32_t port = 1;
    // Each call takes at least one byte, and a byte is pushed back only
    // after others were taken, so a finite line ends within twice its length.
    const size_t calls = g_line.endless ? 2000 : 2 * g_line.bytes.size() + 4;
    // The endless line's calls run into a cycle: once a call starts where an
    // earlier one started (and the failing read is behind), every call after
    // it repeats one already made and checked. Brent's search finds the
    // repeat within a few lengths of the cycle.
    Snapshot saved{}, now{};
    bool haveSaved = false;
    size_t power = 1, sinceSaved = 0;
    bool ended = false;
    for (size_t i = 0; i < calls && !ended; ++i) {
        if (g_line.endless && g_line.reads >= g_line.failingRead) {
            // Padding too, which the byte comparison reads: not an assignment.
            std::memset(static_cast<void*>(&now), 0, sizeof now);
            now.Take(reply.get(), message.get(), addresses);
            if (haveSaved && now == saved) break;
            if (!haveSaved || sinceSaved == power) {
                std::memcpy(&saved, &now, sizeof saved);
                haveSaved = true;
                power *= 2;
                sinceSaved = 0;
            }
            ++sinceSaved;
        }
        const int32_t r = qbProcessChar(reply.get(), &port, addresses, message.get());
        Check(Defined(r), "a status the library does not define");
        Check(std::memchr(message.get(), 0, kMessageSize) != nullptr, "a message without its terminator");
        Check(g_line.baudCode >= 5 && g_line.baudCode <= 9, "a rate outside the device rates");
        ended = r == -100;
    }
    Check(g_line.endless || ended, "a finite line that did not end");
    SetSioImports(nullptr);
    return 0;
}
