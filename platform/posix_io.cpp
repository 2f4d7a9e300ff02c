#include "platform/posix_io.h"

#include <unistd.h>

#include <cerrno>

namespace qv {

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

FileError FileErrorFromErrno(int err, const FileError& notFound) {
    switch (err) {
        case ENOENT: return notFound;
        case EACCES:
        case EISDIR:
        case EROFS:
        case EPERM: return {75, "Path/File access error"};
        case ENOSPC: return {61, "Disk full"};
        default: return {57, "Device I/O error"};
    }
}

}  // namespace qv
