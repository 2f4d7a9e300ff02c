#include "platform/program_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_folder.h"

namespace qv {
namespace {

// A folder the program writes into is one folder whatever its letter case;
// only where no spelling of it exists is it made.
TEST(ProgramFolder, ASubfolderIsFoundWhateverItsSpellingAndMadeOnlyWhenMissing) {
    struct Case {
        const char* existing;  // "" none; a name ending in "!" is a file
        const char* found;
        bool folder;           // a folder stands there afterwards
        const char* why;
    } cases[] = {
        {"", "DXF", true, "none: made as asked"},
        {"dxf", "dxf", true, "another spelling is that folder"},
        {"DXF", "DXF", true, "as asked"},
        {"dxf!", "dxf", false, "a file of that name: nothing is made beside it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        test::TempFolder home;
        std::string existing = c.existing;
        if (!existing.empty() && existing.back() == '!') home.Write(existing.substr(0, existing.size() - 1), "x");
        else if (!existing.empty()) std::filesystem::create_directory(home.File(existing));
        EXPECT_EQ(ProgramSubfolder("DXF"), home.File(c.found));
        EXPECT_EQ(std::filesystem::is_directory(home.File(c.found)), c.folder);
        size_t entries = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(home.Path())) ++entries;
        EXPECT_EQ(entries, 1u) << "one entry, no second spelling";
    }
    // A program folder that is not there gets nothing made inside it.
    test::TempFolder home;
    SetProgramFolderOverride(home.File("gone"));
    EXPECT_EQ(ProgramSubfolder("CNC"), home.File("gone/CNC"));
    EXPECT_FALSE(std::filesystem::exists(home.File("gone")));
    SetProgramFolderOverride(home.Path());
}

}  // namespace
}  // namespace qv
