#pragma once
// The receive state machine: one byte per call, one receiver for all ports.
#include <cstdint>

namespace qblink {

// Statuses the receiver and the scan produce or look for.
constexpr int32_t kAcknowledge = 3;
constexpr int32_t kDataText = 6;
constexpr int32_t kPresent = 22;
constexpr int32_t kChecksumError = 23;
constexpr int32_t kBufferOverflow = 24;
constexpr int32_t kMasterTimeout = 27;
constexpr int32_t kInvalidData = 28;
constexpr int32_t kAddressMismatch = 31;
constexpr int32_t kAmpersandReply = 38;
constexpr int32_t kRegisterReply = 82;

// Takes one byte from the port (the buffers are the caller's, already
// checked): 0 while no frame is complete, the frame's status when one is,
// or a negative code.
int32_t ProcessChar(uint8_t* reply, int32_t port, int32_t* addresses, char* message);

// After a damaged frame: drops bytes up to the next frame start and leaves
// that start pushed back for the next call. 0, or a negative code.
int32_t ResyncReceiver(int32_t port);

}  // namespace qblink
