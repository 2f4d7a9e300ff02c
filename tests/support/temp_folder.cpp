#include "tests/support/temp_folder.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/program_folder.h"

namespace qv::test {

TempFolder::TempFolder(bool asProgramFolder) : program_(asProgramFolder) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "qvtest.XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
    if (program_) SetProgramFolderOverride(path_);
}

TempFolder::~TempFolder() {
    if (program_) SetProgramFolderOverride("");
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void TempFolder::Write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(File(name), std::ios::binary);
    out << bytes;
}

std::string TempFolder::Read(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string TempFolder::DeepFolder(size_t pathLength, size_t nameLength) const {
    // Path() "/" folders "/" name: the folders take the rest, in names of
    // at most 200 bytes, none of them empty.
    const size_t taken = path_.size() + 1 + nameLength + 1;
    if (pathLength <= taken) throw std::runtime_error("no room for a folder");
    size_t rest = pathLength - taken;
    std::string folders;
    for (char letter = 'a'; rest > 0; ++letter) {
        size_t length = rest > 200 ? 200 : rest;
        if (rest - length == 1) --length;  // leaves a name of at least one byte after its "/"
        if (!folders.empty()) folders += '/';
        folders += std::string(length, letter);
        rest -= length;
        if (rest > 0) --rest;  // the "/" before the next name
    }
    std::filesystem::create_directories(File(folders));
    return folders;
}

}  // namespace qv::test
