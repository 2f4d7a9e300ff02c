#pragma once
// The nine Siolink functions the library uses, bound by name when it is
// loaded. Tests put a scripted line in their place.
#include <cstdint>

namespace qblink {

struct SioImports {
    int32_t (*Reset)(int32_t port, int32_t rxQueueSize, int32_t txQueueSize);
    int32_t (*Done)(int32_t port);
    int32_t (*Baud)(int32_t port, uint32_t baudCode);
    int32_t (*Parms)(int32_t port, int32_t parity, int32_t stopBits, int32_t wordLength);
    int32_t (*Puts)(int32_t port, const char* buffer, int32_t count);
    int32_t (*Getc)(int32_t port);
    int32_t (*UnGetc)(int32_t port, int32_t byte);
    int32_t (*RxClear)(int32_t port);
    int32_t (*RxQue)(int32_t port);
};

const SioImports& Sio();
// nullptr goes back to Siolink.
void SetSioImports(const SioImports* imports);

}  // namespace qblink
