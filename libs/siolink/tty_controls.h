#pragma once
// Line controls that the program's SerialPort does not offer, done on the
// open device's descriptor: flow control, mark and space parity, the modem
// input lines, break, the output queue and the line-error counters.
#include <cstdint>

namespace siolink {

enum class Flow { None, Hardware, XonXoff };

// Sets flow control and (for `markSpace` 3 mark, 4 space; anything else
// leaves parity as it is) stick parity on top of what the port set. False
// when the system refused.
bool ApplyTtyExtras(int fd, Flow flow, int markSpace);

// The modem input lines that are on, as kCtsOn | kDsrOn | kRingOn |
// kCarrierOn; 0 when the line cannot be asked.
int32_t ModemInputs(int fd);
bool SetBreak(int fd, bool on);
bool DiscardOutput(int fd);
// Bytes not yet sent; false when the system cannot tell.
bool OutputQueued(int fd, int& count);

struct LineErrorCounts {
    uint32_t bufferOverrun = 0, overrun = 0, parity = 0, frame = 0, brk = 0;
};
// The line's error counters since the device was set up; false where the
// device keeps none (pseudo-terminals).
bool ReadLineErrors(int fd, LineErrorCounts& counts);

// The modem-line masks the library answers with.
constexpr int32_t kCtsOn = 0x10, kDsrOn = 0x20, kRingOn = 0x40, kCarrierOn = 0x80;
// Pending error flags.
constexpr uint32_t kErrRxOver = 0x01, kErrOverrun = 0x02, kErrParity = 0x04, kErrFrame = 0x08, kErrBreak = 0x10;

}  // namespace siolink
