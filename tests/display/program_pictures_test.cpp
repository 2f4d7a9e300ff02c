/*
 * Checks that ProgramPicture turns a picture name into its path in the program folder and reports
 * through its second argument whether a file is there. Each test fills a TempFolder, which acts as
 * the program folder, and compares path and flag.
 */
#include "app/display/program_pictures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/temp_folder.h"

namespace qv::test {
namespace {

TEST(ProgramPictures, FoundInTheProgramFolderAsWrittenOrInAnotherCase) {
    TempFolder home;
    home.Write("OUT1-ON.ICO", "icon");
    struct Case {
        const char* why;
        const char* name;
        std::string path;
        bool isFile;
    } cases[] = {
        {"written with a backslash, as the buttons name them", "\\out1-on.ico", home.File("OUT1-ON.ICO"), true},
        {"the same name again", "\\out1-on.ico", home.File("OUT1-ON.ICO"), true},
        {"a bare name", "out1-on.ico", home.File("OUT1-ON.ICO"), true},
        {"a picture the folder lacks: its place, not a file", "\\out1-off.ico", home.File("out1-off.ico"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Starts as the opposite of the expected answer, so a call that leaves the flag unset
        // fails.
        bool isFile = !c.isFile;
        EXPECT_EQ(ProgramPicture(c.name, &isFile), c.path);
        EXPECT_EQ(isFile, c.isFile);
    }
}

TEST(ProgramPictures, AnotherProgramFolderIsLookedAtAfresh) {
    auto first = std::make_unique<TempFolder>();
    bool isFile = true;
    EXPECT_EQ(ProgramPicture("torchon.gif", &isFile), first->File("torchon.gif"));
    EXPECT_FALSE(isFile);
    first.reset();

    TempFolder second;
    second.Write("torchon.gif", "picture");
    // The same name was answered with no file a moment ago; that answer must not outlive its
    // folder.
    EXPECT_EQ(ProgramPicture("torchon.gif", &isFile), second.File("torchon.gif"));
    EXPECT_TRUE(isFile);
}

}  // namespace
}  // namespace qv::test
