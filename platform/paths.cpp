#include "platform/paths.h"

#include <dirent.h>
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

// The entry of `folder` whose name equals `name` regardless of case; `name` when none.
std::string FindEntry(const std::string& folder, const std::string& name) {
    std::string exact = folder == "/" ? "/" + name : folder + "/" + name;
    if (name == "." || name == ".." || Exists(exact)) return name;
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return name;
    std::string found = name;
    while (dirent* e = ::readdir(dir)) {
        if (::strcasecmp(e->d_name, name.c_str()) == 0) {
            found = e->d_name;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

}  // namespace

std::string ResolvePath(const std::string& path, const std::string& base) {
    std::string full = IsAbsolutePath(path) || base.empty() ? NormalizeSeparators(path) : JoinPath(base, path);
    bool absolute = !full.empty() && full[0] == '/';
    const std::vector<std::string> parts = SplitPath(full);
    // Nearly every path names an entry that exists as written: one stat then
    // answers for every folder on the way, without a look-up per folder.
    std::string written = absolute ? "/" : "";
    for (const std::string& part : parts) {
        if (!written.empty() && written != "/") written += '/';
        written += part;
    }
    if (!written.empty() && Exists(written)) return written;
    // Nearly every other path names a new file in a folder that exists as
    // written: one more stat for the folder, and only the last name is looked
    // up (a folder that exists as written is what the look-up per folder
    // would find, as an exact name is taken first).
    if (parts.size() >= 2 || (absolute && parts.size() == 1)) {
        std::string folder = absolute ? "/" : "";
        for (size_t i = 0; i + 1 < parts.size(); ++i) {
            if (!folder.empty() && folder != "/") folder += '/';
            folder += parts[i];
        }
        if (Exists(folder)) return (folder == "/" ? "/" : folder + "/") + FindEntry(folder, parts.back());
    }
    std::string result = absolute ? "/" : "";
    std::string folder = absolute ? "/" : ".";
    for (const std::string& part : parts) {
        std::string entry = FindEntry(folder, part);
        if (result.empty() || result == "/")
            result += entry;
        else
            result += "/" + entry;
        folder = result;
    }
    return result.empty() ? "." : result;
}

bool FileExists(const std::string& path) {
    struct stat st{};
    return ::stat(ResolvePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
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

bool RemoveFile(const std::string& path) { return ::unlink(ResolvePath(path).c_str()) == 0; }

}  // namespace qv
