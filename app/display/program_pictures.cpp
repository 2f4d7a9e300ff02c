#include "app/display/program_pictures.h"

#include <unordered_map>

#include "platform/program_folder.h"

namespace qv {

namespace {

struct Found {
    std::string path;
    bool isFile = false;
};

struct Remembered {
    std::string folder;
    std::unordered_map<std::string, Found> pictures;
};

}  // namespace

std::string ProgramPicture(const std::string& name, bool* isFile) {
    static Remembered remembered;
    const std::string folder = ProgramFolder();
    if (folder != remembered.folder) {
        remembered.folder = folder;
        remembered.pictures.clear();
    }
    auto it = remembered.pictures.find(name);
    if (it == remembered.pictures.end()) {
        Found found;
        found.path = FindInProgramFolder(name, &found.isFile);
        it = remembered.pictures.emplace(name, std::move(found)).first;
    }
    if (isFile) *isFile = it->second.isFile;
    return it->second.path;
}

}  // namespace qv
