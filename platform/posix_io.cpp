/*
 * Pushes a whole buffer through write() and turns errno values into numbered errors with their
 * text. WriteAll reports failure only as false, so a caller that wants the reason passes errno on
 * to FileErrorFromErrno.
 */
#include "platform/posix_io.h"

#include <unistd.h>

#include <cerrno>

#include "platform/vb_errors.h"

namespace qv {

bool WriteAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // A write may take only part: if 4 of 10 bytes go out, the next round offers the remaining
        // 6.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

FileError FileErrorOf(int number) { return {number, vb::ErrorDescription(number)}; }

FileError FileErrorFromErrno(int err, int notFound) {
    switch (err) {
        case ENOENT: return FileErrorOf(notFound);
        // A file stands where a folder of the path should be.
        case ENOTDIR: return FileErrorOf(vb::kErrPathNotFound);
        case EACCES:
        case EISDIR:
        case EROFS:
        case EPERM: return FileErrorOf(vb::kErrPathFileAccess);
        case ENOSPC: return FileErrorOf(vb::kErrDiskFull);
        case ENAMETOOLONG:
            return {vb::kErrPathFileAccess, vb::ErrorDescription(vb::kErrPathFileAccess) + ": the name is too long"};
        default: return FileErrorOf(vb::kErrDeviceIO);
    }
}

}  // namespace qv
