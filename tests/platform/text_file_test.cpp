#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <sys/stat.h>

#include "platform/atomic_write.h"
#include "tests/support/temp_folder.h"

namespace qv {
namespace {

TEST(TextFile, LineEndsOfEveryKindEndALine) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r\n\r\nc", {"a", "b", "", "c"}},
        {"", {}},
        {"\r\n", {""}},
        {"caf\xe9\r\n", {"caf\xe9"}},  // Windows-1252 bytes pass unchanged
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitLines(c.bytes), c.lines) << c.bytes;
        // The loader walks the same lines with the line-end rule itself.
        std::vector<std::string> walked;
        for (size_t begin = 0; begin < c.bytes.size();) {
            const size_t end = LineEndAt(c.bytes, begin);
            walked.push_back(c.bytes.substr(begin, end - begin));
            begin = NextLineStart(c.bytes, end);
        }
        EXPECT_EQ(walked, c.lines) << c.bytes;
    }
    EXPECT_EQ(LineEndAt("ab", 5), 2u) << "from beyond the end: the end";
    EXPECT_EQ(LineEndAt("ab\r", 2), 2u);
}

// Text whose lines all end in CR LF is handed back as it stands; any other
// line end is written as CR LF, whichever way the text is passed.
TEST(TextFile, CrLfLineEndsWhateverTheTextHad) {
    struct Case {
        std::string bytes, written;
        bool onlyCrLf;
    } cases[] = {
        {"", "", true},
        {"G00 X1\r\nG01 X2", "G00 X1\r\nG01 X2", true},  // no final line end: none added
        {"a\r\n\r\nb\r\n", "a\r\n\r\nb\r\n", true},
        {"\r\n", "\r\n", true},
        {"a\nb\r\n", "a\r\nb\r\n", false},          // a lone LF
        {"\na", "\r\na", false},                      // ... as the very first byte
        {"a\r\nb\n", "a\r\nb\r\n", false},          // ... at the end
        {"a\rb\r\n", "a\r\nb\r\n", false},          // a lone CR
        {"a\r", "a\r\n", false},                      // ... as the last byte
        {"a\r\r\nb", "a\r\n\r\nb", false},          // a CR before a CR LF
        {"a\n\r\nb", "a\r\n\r\nb", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HasOnlyCrLfLineEnds(c.bytes), c.onlyCrLf) << c.bytes;
        EXPECT_EQ(WithCrLfLineEnds(c.bytes), c.written) << c.bytes;
        EXPECT_EQ(WithCrLfLineEnds(std::string(c.bytes)), c.written) << c.bytes;
    }
}

TEST(TextFile, WritesCrLfAndAppends) {
    test::TempFolder dir(false);
    std::string path = dir.File("log.txt");
    ASSERT_TRUE(AppendTextLines(path, {"one"}));
    ASSERT_TRUE(AppendTextLines(path, {"two", "three"}));
    EXPECT_EQ(dir.Read("log.txt"), "one\r\ntwo\r\nthree\r\n");
    std::vector<std::string> lines;
    ASSERT_TRUE(ReadTextLines(path, lines));
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three"}));
}

TEST(TextFile, MissingFileIsError53) {
    test::TempFolder dir(false);
    std::vector<std::string> lines;
    FileError err;
    EXPECT_FALSE(ReadTextLines(dir.File("nope.txt"), lines, &err));
    EXPECT_EQ(err.number, 53);
    EXPECT_EQ(err.description, "File not found");
}

// Callers show these numbers and texts in their error boxes, so each failure
// must keep its own.
TEST(TextFile, FailuresCarryTheirErrorNumbers) {
    test::TempFolder dir(false);
    std::filesystem::create_directories(dir.File("folder/inner"));
    std::string bytes;
    struct Case {
        const char* name;
        std::function<bool(FileError*)> operation;
        int number;
        const char* description;
    } cases[] = {
        {"ReadMissingFile", [&](FileError* e) { return ReadTextFile(dir.File("nope.txt"), bytes, e); }, 53,
         "File not found"},
        {"AppendInMissingFolder", [&](FileError* e) { return AppendTextLines(dir.File("nope/log.txt"), {"x"}, e); },
         53, "File not found"},
        {"AppendToFolder", [&](FileError* e) { return AppendTextLines(dir.File("folder"), {"x"}, e); }, 75,
         "Path/File access error"},
        {"AppendToFullDevice", [&](FileError* e) { return AppendTextLines("/dev/full", {"x"}, e); }, 61,
         "Disk full"},
        {"ReplaceInMissingFolder", [&](FileError* e) { return AtomicWriteFile(dir.File("nope/x.qvs"), "x", e); },
         76, "Path not found"},
        {"ReplaceFolder", [&](FileError* e) { return AtomicWriteFile(dir.File("folder"), "x", e); }, 75,
         "Path/File access error"},
        // A file where a folder of the path should be.
        {"AppendUnderAFile", [&](FileError* e) { return AppendTextLines(dir.File("plain/log.txt"), {"x"}, e); }, 76,
         "Path not found"},
        {"ReplaceUnderAFile", [&](FileError* e) { return AtomicWriteFile(dir.File("plain/x.qvs"), "x", e); }, 76,
         "Path not found"},
        // Reading a device or a pipe would never end (or never start).
        {"ReadEndlessDevice", [&](FileError* e) { return ReadTextFile("/dev/zero", bytes, e); }, 75,
         "Path/File access error"},
        {"ReadPipeWithoutWriter", [&](FileError* e) { return ReadTextFile(dir.File("fifo"), bytes, e); }, 75,
         "Path/File access error"},
        {"ReadFolder", [&](FileError* e) { return ReadTextFile(dir.File("folder"), bytes, e); }, 75,
         "Path/File access error"},
    };
    ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0600), 0);
    dir.Write("plain", "a file");
    for (const Case& c : cases) {
        FileError error;
        EXPECT_FALSE(c.operation(&error)) << c.name;
        EXPECT_EQ(error.number, c.number) << c.name;
        EXPECT_EQ(error.description, c.description) << c.name;
    }
}

TEST(AtomicWrite, ReplacesWholeOrLeavesOldFile) {
    test::TempFolder dir(false);
    std::string path = dir.File("setup.qvs");
    ASSERT_TRUE(AtomicWriteLines(path, {"version =0", "card address = 1"}));
    EXPECT_EQ(dir.Read("setup.qvs"), "version =0\r\ncard address = 1\r\n");
    ASSERT_TRUE(AtomicWriteLines(path, {"version =0"}));
    EXPECT_EQ(dir.Read("setup.qvs"), "version =0\r\n");

    // A target that cannot be replaced (here a folder in the way) fails cleanly:
    // an error, and no temporary file left behind.
    std::filesystem::create_directories(dir.File("blocked/inner"));
    FileError err;
    EXPECT_FALSE(AtomicWriteFile(dir.File("blocked"), "x", &err));
    EXPECT_NE(err.number, 0);
    int entries = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.Path())) entries += e.path().filename() != "." ? 1 : 0;
    EXPECT_EQ(entries, 2);  // setup.qvs and blocked only

    // A folder that does not exist: error, nothing written.
    EXPECT_FALSE(AtomicWriteFile(dir.File("missing/x.qvs"), "x", &err));
    EXPECT_EQ(dir.Read("setup.qvs"), "version =0\r\n");
}

// Programs are shared through symbolic links (a link in the CNC folder to a
// file on the shop's share): a save changes the shared file and keeps the link.
TEST(AtomicWrite, WritesThroughSymbolicLinks) {
    test::TempFolder dir(false);
    std::filesystem::create_directories(dir.File("share"));
    ASSERT_TRUE(AtomicWriteFile(dir.File("share/shared.cnc"), "old\r\n"));
    ASSERT_EQ(::chmod(dir.File("share/shared.cnc").c_str(), 0640), 0);
    struct Case {
        const char* reason;
        const char* link;
        const char* target;
    } cases[] = {
        {"relative link", "link.cnc", "share/shared.cnc"},
        {"absolute link", "absolute.cnc", nullptr},
        {"link to a link", "chain.cnc", "link.cnc"},
        {"link to a file not yet made", "dangling.cnc", "share/new.cnc"},
    };
    const std::string absolute = dir.File("share/shared.cnc");
    for (const Case& c : cases)
        std::filesystem::create_symlink(c.target ? c.target : absolute.c_str(), dir.File(c.link));
    for (const Case& c : cases) {
        const std::string text = std::string("G01 X1 ; ") + c.reason + "\r\n";
        ASSERT_TRUE(AtomicWriteFile(dir.File(c.link), text)) << c.reason;
        EXPECT_TRUE(std::filesystem::is_symlink(dir.File(c.link))) << c.reason;
        EXPECT_EQ(dir.Read(c.link), text) << c.reason;
    }
    EXPECT_EQ(dir.Read("share/shared.cnc"), "G01 X1 ; link to a link\r\n");
    struct stat st{};
    ASSERT_EQ(::stat(dir.File("share/shared.cnc").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);  // the target keeps its mode
    // Only the targets' folder holds files: no temporary left anywhere.
    int entries = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.File("share"))) entries += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(entries, 2);
}

// A read-only file (also through a link) is not replaced, whoever runs the
// program: the write fails with the access error and the file stays as it was.
TEST(AtomicWrite, RefusesReadOnlyFiles) {
    test::TempFolder dir(false);
    ASSERT_TRUE(AtomicWriteFile(dir.File("locked.cnc"), "kept\r\n"));
    ASSERT_EQ(::chmod(dir.File("locked.cnc").c_str(), 0444), 0);
    std::filesystem::create_symlink("locked.cnc", dir.File("link.cnc"));
    for (const char* name : {"locked.cnc", "link.cnc"}) {
        FileError err;
        EXPECT_FALSE(AtomicWriteFile(dir.File(name), "lost\r\n", &err)) << name;
        EXPECT_EQ(err.number, 75) << name;
        EXPECT_EQ(err.description, "Path/File access error") << name;
    }
    EXPECT_EQ(dir.Read("locked.cnc"), "kept\r\n");
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.cnc")));
    struct stat st{};
    ASSERT_EQ(::stat(dir.File("locked.cnc").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
}

}  // namespace
}  // namespace qv
