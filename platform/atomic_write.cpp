#include "platform/atomic_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/paths.h"

namespace qv {
namespace {

void SetError(FileError* error, int err) {
    if (!error) return;
    if (err == ENOENT) *error = {76, "Path not found"};
    else if (err == EACCES || err == EROFS || err == EPERM || err == EISDIR) *error = {75, "Path/File access error"};
    else if (err == ENOSPC) *error = {61, "Disk full"};
    else *error = {57, "Device I/O error"};
}

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool AtomicWriteFile(const std::string& path, const std::string& bytes, FileError* error) {
    std::string target = ResolvePath(path);
    std::string folder = DirName(target);
    std::string tmpl = JoinPath(folder.empty() ? "." : folder, "." + BaseName(target) + ".XXXXXX");
    int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd < 0) {
        SetError(error, errno);
        return false;
    }
    // Keep the mode of the file being replaced; new files get the usual 0644.
    struct stat st{};
    mode_t mode = ::stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
    bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(tmpl.c_str(), target.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(tmpl.c_str());
        SetError(error, err);
        return false;
    }
    return true;
}

bool AtomicWriteLines(const std::string& path, const std::vector<std::string>& lines, FileError* error) {
    return AtomicWriteFile(path, JoinLinesCrLf(lines), error);
}

}  // namespace qv
