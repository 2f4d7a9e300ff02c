#pragma once
// A Siolink port over a pseudo-terminal: the test holds the master side and
// plays the device; port kPort is its slave. The port table starts as at load.
#include <gtest/gtest.h>

#include <asm/termios.h>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <unistd.h>

#include "libs/siolink/port_table.h"
#include "libs/siolink/siolink.h"

extern "C" int ioctl(int fd, unsigned long request, ...) noexcept;

namespace siolink::test {

constexpr int32_t kPort = 2;  // QVKWN_COM3

class SiolinkPty : public ::testing::Test {
protected:
    void SetUp() override {
        ResetPortTable();
        master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        ASSERT_GE(master, 0);
        ASSERT_EQ(::grantpt(master), 0);
        ASSERT_EQ(::unlockpt(master), 0);
        char name[128];
        ASSERT_EQ(::ptsname_r(master, name, sizeof name), 0);
        ::setenv("QVKWN_COM3", name, 1);
    }
    void TearDown() override {
        ResetPortTable();
        ::unsetenv("QVKWN_COM3");
        ::close(master);
    }

    // The slave's line settings, as the device side sees them.
    termios2 Line() {
        termios2 t{};
        EXPECT_EQ(::ioctl(master, TCGETS2, &t), 0);
        return t;
    }

    // The device sends `bytes`; returns once the port counts them all
    // (bounded: the pseudo-terminal hands them over asynchronously).
    void DeviceSends(const std::string& bytes) {
        const int before = SioRxQue(kPort);
        ASSERT_EQ(::write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (SioRxQue(kPort) < before + static_cast<int>(bytes.size()) && std::chrono::steady_clock::now() < end)
            ::usleep(1000);
        ASSERT_EQ(SioRxQue(kPort), before + static_cast<int>(bytes.size()));
    }

    // What the port wrote, up to `count` bytes (bounded wait).
    std::string DeviceReceives(size_t count) {
        std::string got;
        char buf[256];
        while (got.size() < count) {
            pollfd p{master, POLLIN, 0};
            if (::poll(&p, 1, 2000) <= 0) break;
            ssize_t n = ::read(master, buf, std::min(sizeof buf, count - got.size()));
            if (n <= 0) break;
            got.append(buf, static_cast<size_t>(n));
        }
        return got;
    }

    int master = -1;
};

}  // namespace siolink::test
