#include "platform/device_channel.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "tests/support/temp_folder.h"

namespace qv::test {
namespace {

// A driver that does not answer, or answers only part of a line, stands in as
// a FIFO whose other end the test holds (or does not hold).
TEST(DeviceChannelFifo, AnUnansweringDeviceNeverHoldsTheProgram) {
    TempFolder folder(false);
    const std::string path = folder.File("vxken");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    auto channel = CreateSystemDeviceChannel(path, 50);

    // The test's own ends of the FIFO; `fd` is the one it uses.
    struct Peer {
        int fd = -1;
        int reader = -1;
        ~Peer() {
            if (fd >= 0) ::close(fd);
            if (reader >= 0) ::close(reader);
        }
    };
    auto openReader = [&](Peer& p) { p.fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); };
    auto openWriter = [&](Peer& p) {
        // A FIFO opens for writing, and takes bytes, only while someone reads.
        p.reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        p.fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    };

    struct Case {
        const char* name;
        std::function<void(Peer&)> peer;
        bool write;  // else read
        int rc;
        const char* line;
    };
    const Case cases[] = {
        {"reply asked, no one at the other end", [](Peer&) {}, false, kDeviceErrPastEnd, ""},
        {"reply asked, the driver stays silent", openWriter, false, kDeviceErrPastEnd, ""},
        {"reply without its line end", [&](Peer& p) {
             openWriter(p);
             ASSERT_EQ(::write(p.fd, "M1,3", 4), 4);
         },
         false, 0, "M1,3"},
        {"whole reply", [&](Peer& p) {
             openWriter(p);
             ASSERT_EQ(::write(p.fd, "M1,3\r\nM2\r\n", 10), 10);
         },
         false, 0, "M1,3"},
        {"command with no one to take it", [](Peer&) {}, true, kDeviceErrFileNotFound, ""},
        {"command the driver does not take", [&](Peer& p) {
             openReader(p);
             const std::string fill(4096, 'x');
             int w = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
             ASSERT_GE(w, 0);
             while (::write(w, fill.data(), fill.size()) > 0) {
             }
             ::close(w);
         },
         true, kDeviceErrIo, ""},
        {"command taken", openReader, true, 0, ""},
    };
    for (const Case& c : cases) {
        Peer peer;
        c.peer(peer);
        std::string line = "stale";
        const int rc = c.write ? channel->WriteLine("k640") : channel->ReadLine(line);
        EXPECT_EQ(rc, c.rc) << c.name;
        if (!c.write) {
            EXPECT_EQ(line, c.line) << c.name;
        }
    }
}

}  // namespace
}  // namespace qv::test
