#include "platform/program_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <unordered_map>

#include "platform/paths.h"

namespace qv {
namespace {
std::string gProgramFolderOverride;

std::string ExecutableFolder() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    std::string path(buf, static_cast<size_t>(n));
    auto slash = path.rfind('/');
    return slash == std::string::npos || slash == 0 ? std::string(slash == 0 ? "/" : ".") : path.substr(0, slash);
}

std::string StripTrailingSlash(std::string s) {
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}
}  // namespace

std::string ProgramFolder() {
    if (!gProgramFolderOverride.empty()) return gProgramFolderOverride;
    if (const char* home = std::getenv("QVKWN_HOME"); home && *home) return StripTrailingSlash(home);
    // The running program does not move: read its link once.
    static const std::string executableFolder = ExecutableFolder();
    return executableFolder;
}

void SetProgramFolderOverride(const std::string& folder) { gProgramFolderOverride = StripTrailingSlash(folder); }

namespace {

struct FoundFile {
    std::string path;
    bool isFile = false;
};

// The names looked up in one state of one folder: its path, and its identity
// and change time, which move whenever an entry is added, removed or renamed.
struct FolderLookups {
    std::string folder;
    struct stat seen {};
    std::unordered_map<std::string, FoundFile> found;
};

bool SameFolderState(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
           a.st_mtim.tv_nsec == b.st_mtim.tv_nsec && a.st_ctim.tv_sec == b.st_ctim.tv_sec &&
           a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// File times advance in steps of a clock tick, so a folder changed twice in
// one tick shows one time: only a folder whose last change is older than that
// can be recognised by its times.
bool ChangedLately(const struct stat& st) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const auto latest = std::max(st.st_mtim.tv_sec, st.st_ctim.tv_sec);
    return now.tv_sec - latest < 2;
}

FoundFile LookUp(const std::string& folder, const std::string& name) {
    FoundFile f;
    f.path = ResolvePath(JoinPath(folder, name));
    struct stat st {};
    f.isFile = ::stat(f.path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    return f;
}

}  // namespace

std::string FindInProgramFolder(const std::string& name, bool* isFile) {
    std::string bare = name;
    if (!bare.empty() && (bare[0] == '\\' || bare[0] == '/')) bare.erase(0, 1);
    const std::string folder = ProgramFolder();
    FoundFile f;
    struct stat st {};
    if (bare.empty() || bare.find_first_of("/\\") != std::string::npos || ::stat(folder.c_str(), &st) != 0 ||
        ChangedLately(st)) {
        f = LookUp(folder, bare);
    } else {
        static FolderLookups lookups;
        if (lookups.folder != folder || !SameFolderState(lookups.seen, st)) {
            lookups.folder = folder;
            lookups.seen = st;
            lookups.found.clear();
        }
        auto it = lookups.found.find(bare);
        if (it == lookups.found.end()) it = lookups.found.emplace(bare, LookUp(folder, bare)).first;
        f = it->second;
    }
    if (isFile) *isFile = f.isFile;
    return f.path;
}

std::string ProgramSubfolder(const std::string& name) {
    const std::string folder = ResolvePath(JoinPath(ProgramFolder(), name));
    struct stat st {};
    // An entry of that name, folder or not, is the operator's: never a second spelling beside it.
    if (::lstat(folder.c_str(), &st) != 0) ::mkdir(folder.c_str(), 0777);
    return folder;
}

}  // namespace qv
