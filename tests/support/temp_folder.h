#pragma once
// A fresh temporary folder that becomes the program folder for one test.
#include <string>

namespace qv::test {

class TempFolder {
public:
    // `asProgramFolder`: point ProgramFolder() here while the object lives.
    explicit TempFolder(bool asProgramFolder = true);
    ~TempFolder();
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    void Write(const std::string& name, const std::string& bytes) const;
    std::string Read(const std::string& name) const;
    // Folders made inside, so deep that a name of `nameLength` bytes in the
    // last one makes a path of exactly `pathLength` bytes: the last folder's
    // name, relative to Path() (for File).
    std::string DeepFolder(size_t pathLength, size_t nameLength) const;

private:
    std::string path_;
    bool program_;
};

}  // namespace qv::test
