// A buffer of a program's size goes back to the system when it is freed, also
// after another one was freed before it.
#include "platform/large_buffers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/text_file.h"
#include "tests/support/temp_folder.h"

// g++ names AddressSanitizer with a macro, clang with a feature test.
#if defined(__SANITIZE_ADDRESS__)
#define QV_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_UNDER_ASAN 1
#endif
#endif
#ifndef QV_UNDER_ASAN
#define QV_UNDER_ASAN 0
#endif

namespace qv {
namespace {

// The measures below read what the C library does with memory, which
// AddressSanitizer takes over: under it they have nothing to measure.
#if !QV_UNDER_ASAN
double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Takes, fills and frees a buffer; resident megabytes afterwards less before.
double KeptAfter(size_t bytes) {
    const double before = ResidentMegabytes();
    {
        std::unique_ptr<char[]> buffer(new char[bytes]);
        std::memset(buffer.get(), 'G', bytes);
        // The buffer escapes: neither it nor its fill may be left out.
        asm volatile("" : : "r"(buffer.get()) : "memory");
    }
    return ResidentMegabytes() - before;
}

// Whether the system hands out large pages to a program that asks.
bool LargePagesOnRequest() {
    std::ifstream mode("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string text((std::istreambuf_iterator<char>(mode)), std::istreambuf_iterator<char>());
    return text.find("[always]") != std::string::npos || text.find("[madvise]") != std::string::npos;
}

// Kilobytes of large pages in the mapping that holds `address`.
long LargePageKilobytes(const void* address) {
    std::ifstream smaps("/proc/self/smaps");
    const auto at = reinterpret_cast<uintptr_t>(address);
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        uintptr_t lo = 0, hi = 0;
        char dash = 0;
        std::istringstream head(line);
        if (head >> std::hex >> lo >> dash >> hi && dash == '-') {
            inside = lo <= at && at < hi;
            continue;
        }
        if (inside && line.rfind("AnonHugePages:", 0) == 0) return std::stol(line.substr(14));
    }
    return 0;
}
#endif

TEST(LargeBuffersTest, AProgramSizedBufferIsGivenBackEachTime) {
#if QV_UNDER_ASAN
    GTEST_SKIP() << "AddressSanitizer keeps freed memory itself";
#else
    ReturnLargeBuffersWhenFreed();
    // The load's buffer, then the run's: the second is given back as the first.
    EXPECT_LT(KeptAfter(40u << 20), 4.0);
    EXPECT_LT(KeptAfter(30u << 20), 4.0);
    EXPECT_LT(KeptAfter(30u << 20), 4.0);
#endif
}

// A part program read from its file lies on large pages: a few page faults
// instead of thousands.
TEST(LargeBuffersTest, AProgramReadFromItsFileLiesOnLargePages) {
#if QV_UNDER_ASAN
    GTEST_SKIP() << "AddressSanitizer places large buffers itself";
#else
    if (!LargePagesOnRequest()) { GTEST_SKIP() << "this system gives no large pages on request"; }
    test::TempFolder folder(false);
    const std::string path = folder.File("BIG.CNC");
    {
        std::ofstream out(path, std::ios::binary);
        const std::string line = "G01 X1.2345 Y2.3456 Z-0.1234 F30.0\r\n";
        for (int i = 0; i < 300000; ++i) out << line;
    }
    std::string bytes;
    ASSERT_TRUE(ReadTextFile(path, bytes));
    EXPECT_GE(LargePageKilobytes(bytes.data() + bytes.size() / 2), 2048);
#endif
}

}  // namespace
}  // namespace qv
