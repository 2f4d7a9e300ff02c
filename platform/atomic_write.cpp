#include "platform/atomic_write.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/name_limits.h"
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

// A new file beside `target`, in the folder `dir` (opened), under a name of
// its own that no file had: ".NAME.XXXXXX", the target's name shortened to
// leave the temporary no longer than `room` bytes, since the temporary's
// name is only ever renamed away. Its descriptor and that name; -1 and
// errno when none could be made.
int MakeTemporaryAt(int dir, const std::string& target, size_t room, std::string& name) {
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    name = FittedName("." + BaseName(target), ".XXXXXX", room);
    if (name.empty()) {
        errno = ENAMETOOLONG;
        return -1;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char random[6];
        if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) return -1;
        for (size_t k = 0; k < sizeof random; ++k)
            name[name.size() - sizeof random + k] = kLetters[random[k] % (sizeof kLetters - 1)];
        const int fd = ::openat(dir, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// The folder of `target`, opened for the calls made relative to it: a
// temporary beside a file whose path is as long as a path may be is made
// and renamed by its name alone, which fits where the path would not.
int OpenFolderOf(const std::string& target) {
    const std::string folder = DirName(target).empty() ? "." : DirName(target);
    return ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

}  // namespace

namespace {

bool WriteReplacing(const std::string& path, std::string_view bytes, int forcedMode, FileError* error,
                    NameCase nameCase) {
    std::string target = FinalTarget(ResolvePath(path, nameCase));
    if (!NameFits(target, error)) return false;
    // Keep the mode of the file being replaced; new files get the usual 0644.
    // A file that may not be written is not replaced behind its back.
    struct stat st{};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists && S_ISREG(st.st_mode) && ReadOnly(target, st)) {
        SetError(error, EACCES);
        return false;
    }
    const mode_t mode = forcedMode >= 0 ? static_cast<mode_t>(forcedMode) : exists ? (st.st_mode & 07777) : 0644;
    const int dir = OpenFolderOf(target);
    if (dir < 0) {
        SetError(error, errno);
        return false;
    }
    std::string temp;
    const int fd = MakeTemporaryAt(dir, target, NameMaxIn(DirName(target)), temp);
    if (fd < 0) {
        SetError(error, errno);
        ::close(dir);
        return false;
    }
    bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::renameat(dir, temp.c_str(), dir, BaseName(target).c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) ::unlinkat(dir, temp.c_str(), 0);
    ::close(dir);
    if (!ok) SetError(error, err);
    return ok;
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
    const int dir = OpenFolderOf(target);
    if (dir < 0) {
        SetError(error, errno);
        return "";
    }
    // The caller writes it by its path, which must fit as well.
    std::string temp;
    const int fd = MakeTemporaryAt(dir, target, NameRoomIn(DirName(target)), temp);
    int err = errno;
    bool ok = fd >= 0;
    // The mode a new file gets from the writes above, not 0600.
    if (ok && ::fchmod(fd, 0644) != 0) {
        ok = false;
        err = errno;
        ::unlinkat(dir, temp.c_str(), 0);
    }
    if (fd >= 0) ::close(fd);
    ::close(dir);
    if (!ok) {
        SetError(error, err);
        return "";
    }
    return JoinPath(DirName(target), temp);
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
    // A name too long is not taken for a file that is not there yet.
    if (!NameFits(target, error)) return false;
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
