#include "platform/program_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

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
    return ExecutableFolder();
}

void SetProgramFolderOverride(const std::string& folder) { gProgramFolderOverride = StripTrailingSlash(folder); }

}  // namespace qv
