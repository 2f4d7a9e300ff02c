#pragma once
// Framing a command and putting it on the line.
#include <cstdint>

namespace qblink {

constexpr int32_t kBadCommand = -101;
constexpr int kMaxCommand = 46;  // the frame buffer holds 50 bytes: A, command, A, K and a 0

// Frames the command for the address byte `a` (bit 7 set), waits for a
// quiet line and writes the frame. 0 sent; -101 the command does not fit or
// is not 7-bit; -100 the line did not go quiet; a Siolink code (-103 also for
// a write that did not take the whole frame).
int32_t SendCommand(const char* command, uint8_t a, int32_t port);

}  // namespace qblink
