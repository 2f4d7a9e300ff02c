#include "platform/large_buffers.h"

#include <malloc.h>
#include <sys/mman.h>

#include <cstdint>

namespace qv {

void ReturnLargeBuffersWhenFreed() {
    // A fixed threshold also keeps the heap's own trimming at its default.
    constexpr int kLargeBuffer = 4 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargeBuffer);
}

void UseLargePages(void* buffer, size_t bytes) {
    constexpr uintptr_t kLargePage = 2 * 1024 * 1024;
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(buffer) + kLargePage - 1) & ~(kLargePage - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(buffer) + bytes) & ~(kLargePage - 1);
    // Advice only: a system that cannot follow it changes nothing.
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

}  // namespace qv
