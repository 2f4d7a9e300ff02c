#pragma once
// The status texts of reply frames and the messages written to the callers'
// buffers.
#include <cstdint>

namespace qblink {

constexpr int kStatusCount = 33;  // statuses 0 to 32 have a text

// The text of a status 0 to 32; "" for any other.
const char* StatusText(int32_t status);

// Formats into the caller's message buffer, never past its 100 bytes.
void WriteMessage(char* message, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace qblink
