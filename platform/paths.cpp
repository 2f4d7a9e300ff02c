#include "platform/paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>

namespace qv {

std::string NormalizeSeparators(const std::string& path) {
    std::string s = path;
    if (s.size() >= 2 && std::isalpha(static_cast<unsigned char>(s[0])) && s[1] == ':') s.erase(0, 2);
    for (char& c : s)
        if (c == '\\') c = '/';
    return s;
}

bool IsAbsolutePath(const std::string& path) {
    std::string s = NormalizeSeparators(path);
    return !s.empty() && s[0] == '/';
}

std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : path) {
        if (c == '/' || c == '\\') {
            if (!cur.empty()) parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) parts.push_back(cur);
    return parts;
}

std::string JoinPath(const std::string& a, const std::string& b) {
    if (a.empty()) return NormalizeSeparators(b);
    std::string left = NormalizeSeparators(a);
    std::string right = b;
    for (char& c : right)
        if (c == '\\') c = '/';
    while (left.size() > 1 && left.back() == '/') left.pop_back();
    size_t start = 0;
    while (start < right.size() && right[start] == '/') ++start;
    if (left == "/") return "/" + right.substr(start);
    return left + "/" + right.substr(start);
}

std::string DirName(const std::string& path) {
    std::string s = NormalizeSeparators(path);
    auto slash = s.rfind('/');
    if (slash == std::string::npos) return "";
    if (slash == 0) return "/";
    return s.substr(0, slash);
}

std::string BaseName(const std::string& path) {
    std::string s = NormalizeSeparators(path);
    auto slash = s.rfind('/');
    return slash == std::string::npos ? s : s.substr(slash + 1);
}

namespace {

bool Exists(const std::string& p) {
    struct stat st{};
    return ::stat(p.c_str(), &st) == 0;
}

// The entry of `folder` whose name equals `name` regardless of case; `name`
// when none. Every file about to be made and every missing picture is looked
// for so: the folder is read through a buffer of our own rather than
// opendir's, which is allocated afresh for each look.
std::string FindEntry(const std::string& folder, const std::string& name) {
    std::string exact = folder == "/" ? "/" + name : folder + "/" + name;
    if (name == "." || name == ".." || Exists(exact)) return name;
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return name;
    alignas(struct dirent64) char buffer[8192];
    std::string found = name;
    bool matched = false;
    for (ssize_t n; !matched && (n = ::getdents64(fd, buffer, sizeof buffer)) > 0;) {
        for (ssize_t at = 0; at < n;) {
            const auto* entry = reinterpret_cast<const struct dirent64*>(buffer + at);
            if (::strcasecmp(entry->d_name, name.c_str()) == 0) {
                found = entry->d_name;
                matched = true;
                break;
            }
            at += entry->d_reclen;
        }
    }
    ::close(fd);
    return found;
}

// The first `count` parts as a path, "/" between them, from "/" when absolute.
std::string Written(bool absolute, const std::vector<std::string>& parts, size_t count) {
    std::string written = absolute ? "/" : "";
    for (size_t i = 0; i < count; ++i) {
        if (!written.empty() && written != "/") written += '/';
        written += parts[i];
    }
    return written;
}

// An absolute path with "/" only between names: what the walk below would
// write for it is the path itself.
bool InWrittenForm(const std::string& path) {
    return !path.empty() && path[0] == '/' && path.find('\\') == std::string::npos &&
           path.find("//") == std::string::npos && (path.size() == 1 || path.back() != '/');
}

}  // namespace

std::string ResolvePath(const std::string& path, const std::string& base) {
    // Nearly every path names an entry that exists as written, and most come
    // already written so: one stat then answers for every folder on the way.
    const bool writtenForm = InWrittenForm(path);
    if (writtenForm && Exists(path)) return path;
    std::string full = IsAbsolutePath(path) || base.empty() ? NormalizeSeparators(path) : JoinPath(base, path);
    bool absolute = !full.empty() && full[0] == '/';
    const std::vector<std::string> parts = SplitPath(full);
    const std::string written = Written(absolute, parts, parts.size());
    if (!writtenForm && !written.empty() && Exists(written)) return written;
    // A file about to be made, or one whose name differs in case: its folder
    // exists as written as a rule, and only the names past the longest part
    // that exists need a look through their folder.
    size_t known = parts.empty() ? 0 : parts.size() - 1;
    while (known > 0 && !Exists(Written(absolute, parts, known))) --known;
    std::string result = known > 0 ? Written(absolute, parts, known) : absolute ? "/" : "";
    std::string folder = known > 0 ? result : absolute ? "/" : ".";
    for (size_t i = known; i < parts.size(); ++i) {
        std::string entry = FindEntry(folder, parts[i]);
        if (result.empty() || result == "/")
            result += entry;
        else
            result += "/" + entry;
        folder = result;
    }
    return result.empty() ? "." : result;
}

std::string ResolveFolders(const std::string& path) {
    const std::string folder = DirName(path);
    const std::string name = BaseName(path);
    if (folder.empty()) return name;
    return JoinPath(ResolvePath(folder), name);
}

std::string ResolvePath(const std::string& path, NameCase nameCase) {
    return nameCase == NameCase::Exact ? ResolveFolders(path) : ResolvePath(path);
}

bool FileExists(const std::string& path, NameCase nameCase) {
    struct stat st{};
    return ::stat(ResolvePath(path, nameCase).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool ReadableFileExists(const std::string& path) {
    return FileExists(path) && ::access(ResolvePath(path).c_str(), R_OK) == 0;
}

bool FolderExists(const std::string& path) {
    struct stat st{};
    return ::stat(ResolvePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int64_t FileLength(const std::string& path) {
    struct stat st{};
    if (::stat(ResolvePath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<int64_t>(st.st_size);
}

bool RemoveFile(const std::string& path, NameCase nameCase) {
    return ::unlink(ResolvePath(path, nameCase).c_str()) == 0;
}

bool SameFile(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    struct stat first{}, second{};
    return ::stat(ResolvePath(a).c_str(), &first) == 0 && ::stat(ResolvePath(b).c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace qv
