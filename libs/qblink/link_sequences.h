#pragma once
// Opening and closing the line, shared by the exports and the device scan.
#include <cstdint>

namespace qblink {

// 8 data bits, no parity, one stop bit at `baudCode`, received bytes
// discarded. 1, or the failing call's negative code after its box; a rate
// the system refuses gives -103. A failure after the open closes the port.
int32_t OpenLine(int32_t port, int32_t baudCode, int32_t queueSize);
// 1, or the negative code after its box.
int32_t CloseLine(int32_t port);

}  // namespace qblink
