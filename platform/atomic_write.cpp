#include "platform/atomic_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/paths.h"
#include "platform/posix_io.h"
#include "platform/vb_errors.h"

namespace qv {
namespace {

void SetError(FileError* error, int err) {
    if (error) *error = FileErrorFromErrno(err, vb::kErrPathNotFound);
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
