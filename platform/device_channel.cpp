#include "platform/device_channel.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include "platform/posix_io.h"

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

class FileDeviceChannel : public DeviceChannel {
public:
    explicit FileDeviceChannel(std::string path) : path_(std::move(path)) {}

    int WriteLine(const std::string& line) override {
        int fd = ::open(Path().c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) return OpenError(errno);
        const int rc = WriteAll(fd, line + "\r\n") ? 0 : kDeviceErrIo;
        ::close(fd);
        return rc;
    }

    int ReadLine(std::string& line) override {
        line.clear();
        int fd = ::open(Path().c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) return OpenError(errno);
        bool any = false;
        int rc = 0;
        for (;;) {
            char c;
            ssize_t n = ::read(fd, &c, 1);
            if (n < 0 && errno == EINTR) continue;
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
};

DeviceChannel* g_channel = nullptr;

}  // namespace

std::string DeviceChannelPath() {
    if (const char* v = std::getenv("QVKWN_VXKEN"); v && *v) return v;
    return "/dev/vxken";
}

std::unique_ptr<DeviceChannel> CreateSystemDeviceChannel(const std::string& path) {
    return std::make_unique<FileDeviceChannel>(path);
}

DeviceChannel& GetDeviceChannel() {
    static FileDeviceChannel system{""};
    return g_channel ? *g_channel : system;
}

void SetDeviceChannel(DeviceChannel* channel) { g_channel = channel; }

}  // namespace qv
