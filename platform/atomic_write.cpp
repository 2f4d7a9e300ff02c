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

// The file a write to `path` must change: a symbolic link is followed to the
// file it names (also one not yet made), so that the link stays a link and the
// edits reach the shared file. Relative links count from the link's folder.
std::string FinalTarget(std::string path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st{};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : 256) + 1, '\0');
        const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
        if (n < 0 || static_cast<size_t>(n) >= link.size()) return path;
        link.resize(static_cast<size_t>(n));
        path = link[0] == '/' ? link : JoinPath(DirName(path).empty() ? "." : DirName(path), link);
    }
    return path;  // a loop of links: the rename below reports it
}

// A file nobody may write (mode 0444 and the like) is read-only, also for the
// superuser, who the system itself would let through.
bool ReadOnly(const std::string& path, const struct stat& st) {
    return (st.st_mode & 0222) == 0 || ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0;
}

// A temporary name beside `target` (".NAME.XXXXXX" for mkostemp) that fits
// in a folder entry whatever the length of the target's own name: a long
// name is shortened, since the temporary's name is only ever renamed away.
std::string TempTemplate(const std::string& target) {
    constexpr size_t kNameMax = 255, kAround = 1 + 7;  // "." and ".XXXXXX"
    std::string name = BaseName(target);
    if (name.size() > kNameMax - kAround) name.resize(kNameMax - kAround);
    const std::string folder = DirName(target);
    return JoinPath(folder.empty() ? "." : folder, "." + name + ".XXXXXX");
}

}  // namespace

namespace {

bool WriteReplacing(const std::string& path, std::string_view bytes, int forcedMode, FileError* error,
                    NameCase nameCase) {
    std::string target = FinalTarget(ResolvePath(path, nameCase));
    // Keep the mode of the file being replaced; new files get the usual 0644.
    // A file that may not be written is not replaced behind its back.
    struct stat st{};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists && S_ISREG(st.st_mode) && ReadOnly(target, st)) {
        SetError(error, EACCES);
        return false;
    }
    const mode_t mode = forcedMode >= 0 ? static_cast<mode_t>(forcedMode) : exists ? (st.st_mode & 07777) : 0644;
    std::string tmpl = TempTemplate(target);
    int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd < 0) {
        SetError(error, errno);
        return false;
    }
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

}  // namespace

bool AtomicWriteFile(const std::string& path, std::string_view bytes, FileError* error, NameCase nameCase) {
    return WriteReplacing(path, bytes, -1, error, nameCase);
}

bool AtomicWriteFileWithMode(const std::string& path, std::string_view bytes, unsigned mode, FileError* error) {
    return WriteReplacing(path, bytes, static_cast<int>(mode & 07777), error, NameCase::Any);
}

std::string NewFileBeside(const std::string& path, FileError* error) {
    const std::string target = ResolvePath(path);
    std::string tmpl = TempTemplate(target);
    const int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd < 0) {
        SetError(error, errno);
        return "";
    }
    // The mode a new file gets from the writes above, not mkostemp's 0600.
    const bool ok = ::fchmod(fd, 0644) == 0;
    const int err = errno;
    ::close(fd);
    if (!ok) {
        ::unlink(tmpl.c_str());
        SetError(error, err);
        return "";
    }
    return tmpl;
}

bool MoveFileOver(const std::string& from, const std::string& path, FileError* error) {
    const std::string source = ResolvePath(from);
    const std::string target = FinalTarget(ResolvePath(path));
    struct stat st{};
    if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ReadOnly(target, st)) {
        SetError(error, EACCES);
        return false;
    }
    const int fd = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        SetError(error, errno);
        return false;
    }
    bool ok = ::fsync(fd) == 0;
    int err = errno;
    ::close(fd);
    if (ok && ::rename(source.c_str(), target.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) SetError(error, err);
    return ok;
}

bool MayReplaceFile(const std::string& path, FileError* error) {
    const std::string target = FinalTarget(ResolvePath(path));
    struct stat st{};
    if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ReadOnly(target, st)) {
        SetError(error, EACCES);
        return false;
    }
    const std::string folder = DirName(target).empty() ? "." : DirName(target);
    struct stat dir{};
    if (::stat(folder.c_str(), &dir) != 0 || !S_ISDIR(dir.st_mode)) {
        SetError(error, S_ISDIR(dir.st_mode) || dir.st_mode == 0 ? ENOENT : ENOTDIR);
        return false;
    }
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        SetError(error, errno);
        return false;
    }
    return true;
}

bool AtomicWriteLines(const std::string& path, const std::vector<std::string>& lines, FileError* error,
                      NameCase nameCase) {
    return AtomicWriteFile(path, JoinLinesCrLf(lines), error, nameCase);
}

}  // namespace qv
