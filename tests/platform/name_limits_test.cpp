// Names made from other names (a temporary, a side copy, a log, an
// extension added) fit the system's limits wherever the name they are made
// from fits: bytes counted, characters kept whole.
#include "platform/name_limits.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/atomic_write.h"
#include "platform/utf8_names.h"
#include "tests/support/temp_folder.h"

namespace qv {
namespace {

std::string Times(const std::string& piece, size_t count) {
    std::string s;
    for (size_t i = 0; i < count; ++i) s += piece;
    return s;
}

const std::string kEuro = "\xe2\x82\xac";     // UTF-8, three bytes
const std::string kSmile = "\xf0\x9f\x98\x80";  // UTF-8, four bytes

TEST(NameLimits, AStemIsShortenedByWholeCharactersOnly) {
    const struct {
        const char* why;
        std::string stem, tail;
        size_t room;
        std::string fitted;
    } cases[] = {
        {"room enough: unchanged", "PART", ".TIM", 255, "PART.TIM"},
        {"exactly the room", std::string(251, 'P'), ".TIM", 255, std::string(251, 'P') + ".TIM"},
        {"ASCII, one byte too many", std::string(252, 'P'), ".TIM", 255, std::string(251, 'P') + ".TIM"},
        {"three-byte characters: the one that would be cut goes whole", Times(kEuro, 85), ".DXF", 255,
         Times(kEuro, 83) + ".DXF"},
        {"two-byte characters", Times("\xc3\xa9", 127) + "x", ".TIM", 255, Times("\xc3\xa9", 125) + ".TIM"},
        {"four-byte characters", Times(kSmile, 63) + "abc", ".TIM", 255, Times(kSmile, 62) + ".TIM"},
        {"Windows-1252 bytes are a character each", std::string(255, '\xe9'), ".TIM", 255,
         std::string(251, '\xe9') + ".TIM"},
        {"not one character of the stem fits", kEuro, ".TIM", 6, ""},
        {"the tail alone is too long", "P", std::string(256, 'x'), 255, ""},
        {"an empty stem is the tail", "", ".save", 255, ".save"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const std::string fitted = FittedName(c.stem, c.tail, c.room);
        EXPECT_EQ(fitted, c.fitted);
        EXPECT_LE(fitted.size(), c.room);
        if (IsUtf8Text(c.stem) && !fitted.empty()) { EXPECT_TRUE(IsUtf8Text(fitted)); }
    }
}

TEST(NameLimits, ANameOrPathTooLongIsToldFromAFileThatIsNotThere) {
    test::TempFolder dir(false);
    const struct {
        const char* why;
        std::string path;
        bool fits;
    } cases[] = {
        {"a name of 255 bytes", dir.File(std::string(255, 'N')), true},
        {"a name of 256 bytes", dir.File(std::string(256, 'N')), false},
        {"85 three-byte characters", dir.File(Times(kEuro, 85)), true},
        {"86 three-byte characters", dir.File(Times(kEuro, 86)), false},
        {"a folder's name too long", dir.File(std::string(256, 'F') + "/PART.CNC"), false},
        {"a path of 4095 bytes", dir.File(dir.DeepFolder(4095, 8) + "/PART.CNC"), true},
        {"a path of 4096 bytes", dir.File(dir.DeepFolder(4096, 8) + "/PART.CNC"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        FileError error;
        EXPECT_EQ(NameFits(c.path, &error), c.fits);
        if (!c.fits) {
            EXPECT_EQ(error.number, 75);
            EXPECT_EQ(error.description, "Path/File access error: the name is too long");
            // Before a write is tried, as before a trace moves.
            FileError mayError;
            EXPECT_FALSE(MayReplaceFile(c.path, &mayError));
            EXPECT_EQ(mayError.description, "Path/File access error: the name is too long");
        }
    }
}

// The temporary beside the file (".NAME.XXXXXX", 8 bytes longer) is made
// wherever the file's own path fits: up to 4095 bytes, whatever the length
// of its name, new or replacing one that is there; a path that does not fit
// fails with the name blamed, and nothing is made.
TEST(NameLimits, AFileIsWrittenWholeWhereverItsPathFits) {
    test::TempFolder dir(false);
    const struct {
        size_t pathLength, nameLength;
        bool fits;
    } cases[] = {
        {4088, 8, true}, {4091, 8, true}, {4095, 8, true}, {4095, 1, true},
        {4095, 200, true}, {4096, 8, false}, {4096, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.pathLength) + " bytes, a name of " + std::to_string(c.nameLength));
        const std::string folder = dir.DeepFolder(c.pathLength, c.nameLength);
        const std::string path = dir.File(folder + "/" + std::string(c.nameLength, 'n'));
        ASSERT_EQ(path.size(), c.pathLength);
        for (const char* text : {"G00 X1\r\n", "G00 X2\r\n"}) {
            FileError error;
            EXPECT_EQ(AtomicWriteFile(path, text, &error), c.fits) << error.description;
            if (!c.fits) { EXPECT_EQ(error.description, "Path/File access error: the name is too long"); }
        }
        size_t entries = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir.File(folder))) {
            (void)entry;
            ++entries;
        }
        EXPECT_EQ(entries, c.fits ? 1u : 0u) << "the file alone, no temporary";
        if (c.fits) { EXPECT_EQ(dir.Read(folder + "/" + std::string(c.nameLength, 'n')), "G00 X2\r\n"); }
        std::filesystem::remove_all(dir.File(folder.substr(0, folder.find('/'))));
    }
    // A name as long as a name may be, and one of many-byte characters.
    for (const std::string& name : {std::string(255, 'N'), Times(kEuro, 85)}) {
        FileError error;
        EXPECT_TRUE(AtomicWriteFile(dir.File(name), "G00 X3\r\n", &error)) << error.description;
        EXPECT_EQ(dir.Read(name), "G00 X3\r\n");
    }
}

// A file written in pieces gets a temporary whose own path fits, for the
// writers that append to it by that path.
TEST(NameLimits, ATemporaryForPiecesHasAPathThatFits) {
    test::TempFolder dir(false);
    const std::string folder = dir.DeepFolder(4095, 9);
    FileError error;
    const std::string temp = NewFileBeside(dir.File(folder + "/TRACE.DXF"), &error);
    ASSERT_FALSE(temp.empty()) << error.description;
    EXPECT_LE(temp.size(), 4095u);
    EXPECT_TRUE(std::filesystem::exists(temp));
    EXPECT_TRUE(MoveFileOver(temp, dir.File(folder + "/TRACE.DXF"), &error)) << error.description;
}

// The default extension a dialog adds to a name typed without one.
TEST(NameLimits, AnExtensionAddedShortensANameThatFitsOnly) {
    test::TempFolder dir(false);
    const struct {
        const char* why;
        std::string name, expected;
    } cases[] = {
        {"a short name", "part", "part.cnc"},
        {"253 bytes: shortened for the extension", std::string(253, 'P'), std::string(251, 'P') + ".cnc"},
        {"84 three-byte characters", Times(kEuro, 84), Times(kEuro, 83) + ".cnc"},
        {"a name too long already is left to fail", std::string(256, 'P'), std::string(256, 'P') + ".cnc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(WithExtension(dir.File(c.name), ".cnc"), dir.File(c.expected));
    }
}

}  // namespace
}  // namespace qv
