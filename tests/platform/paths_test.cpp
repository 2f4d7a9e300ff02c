/*
 * Exercises the path helpers first as plain text work, which needs no files set up, then against
 * files and folders that each test makes afresh in a temporary folder. The lookups ignore letter
 * case: the part of a path that exists is answered in its spelling on disk, and the rest stays as
 * asked. Expected values are built from the temporary folder's own path, so they hold wherever it
 * lies.
 */
#include "platform/paths.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_folder.h"

namespace qv {
namespace {

TEST(Paths, SeparatorsAndParts) {
    struct Case {
        std::string in, normalized, dir, base;
        bool absolute;
    } cases[] = {
        {"C:\\CNC\\PART.CNC", "/CNC/PART.CNC", "/CNC", "PART.CNC", true},
        {"\\default.gif", "/default.gif", "/", "default.gif", true},
        {"CNC/part.cnc", "CNC/part.cnc", "CNC", "part.cnc", false},
        {"part.cnc", "part.cnc", "", "part.cnc", false},
        {"/home/a\\b/c.txt", "/home/a/b/c.txt", "/home/a/b", "c.txt", true},
    };
    for (const auto& c : cases) {
        // The other three helpers get the raw text, not the normalized one, so each must cope with
        // backslashes and the drive letter itself: C:\CNC\PART.CNC has the folder /CNC and counts
        // as absolute.
        EXPECT_EQ(NormalizeSeparators(c.in), c.normalized) << c.in;
        EXPECT_EQ(DirName(c.in), c.dir) << c.in;
        EXPECT_EQ(BaseName(c.in), c.base) << c.in;
        EXPECT_EQ(IsAbsolutePath(c.in), c.absolute) << c.in;
    }
    // Leading, doubled and trailing separators leave no empty parts: five separators here, yet
    // three parts.
    EXPECT_EQ(SplitPath("\\a//b\\c/"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(JoinPath("/opt/q/", "\\default.gif"), "/opt/q/default.gif");
    EXPECT_EQ(JoinPath("/", "x"), "/x");
}

TEST(Paths, FindsExistingEntriesRegardlessOfCase) {
    test::TempFolder dir(false);
    std::filesystem::create_directories(dir.File("cnc"));
    dir.Write("cnc/Part1.cnc", "G00\r\n");
    dir.Write("CHRSET.CNC", "");

    EXPECT_EQ(ResolvePath("CNC\\PART1.CNC", dir.Path()), dir.Path() + "/cnc/Part1.cnc");
    EXPECT_EQ(ResolvePath("chrset.cnc", dir.Path()), dir.Path() + "/CHRSET.CNC");
    // The folder as written, the file in another case.
    EXPECT_EQ(ResolvePath("cnc/PART1.CNC", dir.Path()), dir.Path() + "/cnc/Part1.cnc");
    // A missing file keeps its spelling so that a new file is made where asked.
    EXPECT_EQ(ResolvePath("CNC\\New.CNC", dir.Path()), dir.Path() + "/cnc/New.CNC");
    EXPECT_TRUE(FileExists(dir.Path() + "/CNC/part1.CNC"));
    // The other case finds the folder too, but a folder does not count as a file.
    EXPECT_FALSE(FileExists(dir.Path() + "/CNC"));
    EXPECT_TRUE(FolderExists(dir.Path() + "/CNC"));
}

TEST(Paths, ResolvesEveryFormOfAPathAlike) {
    test::TempFolder dir(false);
    std::filesystem::create_directories(dir.File("cnc/Deep"));
    dir.Write("cnc/Part1.cnc", "G00\r\n");
    const std::string d = dir.Path();
    struct Case {
        std::string path, resolved, why;
    } cases[] = {
        {d + "/cnc/Part1.cnc", d + "/cnc/Part1.cnc", "exists as written"},
        {d + "//cnc\\Part1.cnc/", d + "/cnc/Part1.cnc", "doubled, backward and trailing separators"},
        {d + "/cnc/PART1.CNC", d + "/cnc/Part1.cnc", "only the file's case differs"},
        {d + "/CNC/DEEP/PART1.CNC", d + "/cnc/Deep/PART1.CNC", "folders' case differs, file missing"},
        {d + "/cnc/deep/New.cnc", d + "/cnc/Deep/New.cnc", "a folder's case differs, file to be made"},
        {d + "/cnc/New.cnc", d + "/cnc/New.cnc", "file to be made in a folder written as it is"},
        {d + "/missing/New.cnc", d + "/missing/New.cnc", "nothing past the base exists"},
        {d + "/cnc/Part1.cnc/x", d + "/cnc/Part1.cnc/x", "a file where a folder should be"},
    };
    // In the DEEP case Part1.cnc lies one level higher, so only the folders take their disk
    // spelling and PART1.CNC stays as asked.
    for (const Case& c : cases) EXPECT_EQ(ResolvePath(c.path), c.resolved) << c.why;
    EXPECT_EQ(ResolvePath("/"), "/");
}

TEST(Paths, LengthAndRemovalOfFilesOnly) {
    test::TempFolder dir(false);
    dir.Write("debug.txt", "12345");
    std::filesystem::create_directories(dir.File("logs"));
    EXPECT_EQ(FileLength(dir.File("DEBUG.TXT")), 5);
    // A folder and a missing file both give -1, so the value alone does not tell them apart.
    EXPECT_EQ(FileLength(dir.File("logs")), -1);
    EXPECT_EQ(FileLength(dir.File("absent.txt")), -1);
    EXPECT_TRUE(RemoveFile(dir.File("Debug.txt")));
    // Asked of the standard library with the exact name, so the check does not lean on the helpers
    // under test.
    EXPECT_FALSE(std::filesystem::exists(dir.File("debug.txt")));
    EXPECT_FALSE(RemoveFile(dir.File("debug.txt")));
    EXPECT_FALSE(RemoveFile(dir.File("logs")));
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("logs")));
}

}  // namespace
}  // namespace qv
