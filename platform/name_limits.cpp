#include "platform/name_limits.h"

#include <unistd.h>

#include <cerrno>
#include <climits>

#include "platform/paths.h"
#include "platform/posix_io.h"
#include "platform/utf8_names.h"

namespace qv {

size_t NameMaxIn(const std::string& folder) {
    // The file system's own limit, asked of the nearest folder that is there
    // (a folder about to be made lies on its parent's).
    std::string at = folder.empty() ? "." : folder;
    for (int depth = 0; depth < 64; ++depth) {
        errno = 0;
        const long max = ::pathconf(at.c_str(), _PC_NAME_MAX);
        if (max > 0) return max < NAME_MAX ? static_cast<size_t>(max) : NAME_MAX;
        if (errno != ENOENT && errno != ENOTDIR) break;
        const std::string up = DirName(at);
        if (up.empty() || up == at) break;
        at = up;
    }
    return NAME_MAX;
}

size_t NameRoomIn(const std::string& folder) {
    // The bytes the folder and its separator take in a path, and the
    // closing NUL that PATH_MAX counts.
    const size_t taken = JoinPath(folder, "x").size() - 1 + 1;
    const size_t pathRoom = taken < PATH_MAX ? PATH_MAX - taken : 0;
    const size_t nameMax = NameMaxIn(folder);
    return pathRoom < nameMax ? pathRoom : nameMax;
}

bool NameFits(const std::string& path, FileError* error) {
    bool fits = path.size() < PATH_MAX && BaseName(path).size() <= NameMaxIn(DirName(path));
    for (const std::string& name : SplitPath(path)) fits = fits && name.size() <= NAME_MAX;
    if (!fits && error) *error = FileErrorFromErrno(ENAMETOOLONG, 0);
    return fits;
}

std::string FittedName(std::string_view stem, std::string_view tail, size_t room) {
    if (tail.size() > room) return "";
    const size_t keep = WholeCharactersWithin(stem, room - tail.size());
    if (keep == 0 && !stem.empty()) return "";
    std::string name(stem.substr(0, keep));
    name += tail;
    return name;
}

std::string WithExtension(const std::string& path, std::string_view extension) {
    const size_t cut = path.find_last_of("/\\");
    const size_t start = cut == std::string::npos ? 0 : cut + 1;
    const std::string name = path.substr(start);
    std::string fitted;
    if (NameFits(path)) fitted = FittedName(name, extension, NameRoomIn(DirName(path)));
    if (fitted.empty()) fitted = name + std::string(extension);
    return path.substr(0, start) + fitted;
}

}  // namespace qv
