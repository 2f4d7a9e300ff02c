#include "platform/device_channel.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace qv {

namespace {

// A reply line longer than this is cut; a device that never ends its line
// cannot make the reader grow without bound.
constexpr size_t kMaxLine = 65536;

int OpenError(int e) {
    switch (e) {
        case ENOENT:
        case ENXIO:
        case ENODEV: return kDeviceErrFileNotFound;
        case EACCES:
        case EPERM:
        case EBUSY: return kDeviceErrAccess;
        default: return kDeviceErrIo;
    }
}

// The device is opened without blocking and every wait is bounded: a driver
// that never answers, or a FIFO with no one at the other end, must not hold
// the program for ever.
class Deadline {
public:
    explicit Deadline(int ms) : end_(std::chrono::steady_clock::now() + std::chrono::milliseconds(ms)) {}
    // Waits for `events` on fd; false once the time is up. A device that
    // reports itself ready and then refuses again is given a breath, so the
    // wait cannot spin.
    bool Wait(int fd, short events) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end_ - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        if (readyBefore_) ::usleep(1000);
        pollfd p{fd, events, 0};
        const int r = ::poll(&p, 1, static_cast<int>(left.count()));
        if (r < 0 && errno != EINTR) return false;
        readyBefore_ = r > 0;
        return true;
    }

private:
    std::chrono::steady_clock::time_point end_;
    bool readyBefore_ = false;
};

class FileDeviceChannel : public DeviceChannel {
public:
    FileDeviceChannel(std::string path, int waitMs) : path_(std::move(path)), waitMs_(waitMs) {}

    int WriteLine(const std::string& line) override {
        int fd = ::open(Path().c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) return OpenError(errno);
        const std::string bytes = line + "\r\n";
        Deadline deadline(waitMs_);
        size_t done = 0;
        int rc = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n > 0) {
                done += static_cast<size_t>(n);
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if ((n == 0 || errno == EAGAIN) && deadline.Wait(fd, POLLOUT)) continue;
            rc = kDeviceErrIo;
            break;
        }
        ::close(fd);
        return rc;
    }

    int ReadLine(std::string& line) override {
        line.clear();
        int fd = ::open(Path().c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) return OpenError(errno);
        Deadline deadline(waitMs_);
        bool any = false;
        int rc = 0;
        for (;;) {
            char c;
            ssize_t n = ::read(fd, &c, 1);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && errno == EAGAIN) {
                if (deadline.Wait(fd, POLLIN)) continue;
                n = 0;  // nothing more came in time: what there is, is the line
            }
            if (n < 0) {
                rc = kDeviceErrIo;
                break;
            }
            if (n == 0) {
                if (!any) rc = kDeviceErrPastEnd;
                break;
            }
            any = true;
            if (c == '\n') break;
            if (line.size() < kMaxLine) line.push_back(c);
        }
        ::close(fd);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return rc;
    }

private:
    std::string Path() const { return path_.empty() ? DeviceChannelPath() : path_; }
    std::string path_;
    int waitMs_;
};

}  // namespace

std::string DeviceChannelPath() {
    if (const char* v = std::getenv("QVKWN_VXKEN"); v && *v) return v;
    return "/dev/vxken";
}

std::unique_ptr<DeviceChannel> CreateSystemDeviceChannel(const std::string& path, int waitMs) {
    return std::make_unique<FileDeviceChannel>(path, waitMs);
}

}  // namespace qv
