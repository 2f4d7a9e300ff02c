// The probe's drawings: the writers' exact lines, where a bare name goes,
// the failures they show, and an outline's pair of files, which is put in
// place whole or not at all.
#include "app/probe/probe_dxf.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/config/state.h"
#include "app/machine/state.h"
#include "app/probe/dxf_group_codes.h"
#include "app/probe/outline_files.h"
#include "platform/paths.h"
#include "tests/support/comma_locale.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"
#include "tests/support/temp_folder.h"

namespace qv::test {
namespace {

// Ends each line with CR LF, the last one too, so the pieces can be joined with + into a whole
// file.
std::string Lines(std::initializer_list<const char*> lines) {
    std::string out;
    for (const char* l : lines) out += std::string(l) + "\r\n";
    return out;
}

// Group codes and values alternate. The ENTITIES section is left open here: entities follow
// directly, and the ENDSEC in kFooter closes it.
const std::string kHeader =
    Lines({"  0", "SECTION", "  2", "TABLES", "  0", "ENDSEC", "  0", "SECTION", "  2", "ENTITIES"});
const std::string kFooter = Lines({"  0", "ENDSEC", "  0", "EOF"});

// Sorted because directory_iterator gives no fixed order. Folders and links are listed as well as
// files, but nothing inside subfolders.
std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The program folder has no DXF folder: a writer makes it.
class ProbeDxfTest : public ::testing::Test {
protected:
    void SetUp() override { ResetProgramState(); }
    // Reads from the upper-case DXF folder, so it suits tests where the writer made the folder or
    // the test made it under that spelling.
    std::string Dxf(const std::string& name) const { return folder.Read("DXF/" + name); }
    TempFolder folder;
    RecordingScreen screen;
};

// Two limits work together: six decimals turn 0.0000004 into a plain 0, while seven significant
// digits cut 123.456789 to 123.4568.
TEST(DxfGroupCodesTest, CoordinatesAreSingleValuesRoundedToSixDecimals) {
    struct Case {
        float value;
        const char* text;
        const char* why;
    } cases[] = {
        {2.5f, "2.5", "no trailing zeros"},
        {123.456789f, "123.4568", "seven significant digits of a single"},
        {0.00005f, "5E-05", "below 0.0001 the general form turns to exponent form"},
        {0.0000004f, "0", "rounds to nothing at six decimals"},
        {-0.0000004f, "0", "and without a sign"},
        {-1.25f, "-1.25", "negative values keep their sign"},
        {0.5f, "0.5", "a zero before the point"},
        {-3.0f, "-3", "no point after a whole number"},
    };
    for (const Case& c : cases) EXPECT_EQ(DxfCoordinate(c.value), c.text) << c.why;
    // Group codes are padded on the left to three columns.
    EXPECT_EQ(DxfGroupCode(0), "  0");
    EXPECT_EQ(DxfGroupCode(10), " 10");
}

// The writers return -1 for success. Each call adds to the end of the same file, so the order of
// the calls is the order in the drawing.
TEST_F(ProbeDxfTest, AFileIsItsHeaderItsEntitiesInOrderAndItsFooter) {
    ASSERT_EQ(WriteDXFHeader("A.DXF"), -1);
    ASSERT_EQ(WriteDXFPointEntity("A.DXF", 1.5f, -0.25f), -1);
    ASSERT_EQ(WriteDXFLineEntity("A.DXF", 0, 1, 123.456789f, 0.00005f), -1);
    ASSERT_EQ(WriteDXFFooter("A.DXF"), -1);
    EXPECT_EQ(Dxf("A.DXF"),
              kHeader + Lines({"  0", "POINT", "  8", "CAD", " 10", "1.5", " 20", "-0.25", " 30", "0"}) +
                  Lines({"  0", "LINE", "  8", "CAD", " 10", "0", " 20", "1", " 30", "0", " 11", "123.4568", " 21",
                         "5E-05", " 31", "0"}) +
                  kFooter);
    EXPECT_TRUE(screen.dialogs.Messages().empty());
}

// The second header drops the point written before it.
TEST_F(ProbeDxfTest, AHeaderStartsAfreshAndEntitiesNeverWriteOne) {
    WriteDXFHeader("A.DXF");
    WriteDXFPointEntity("A.DXF", 1, 1);
    WriteDXFHeader("A.DXF");
    WriteDXFFooter("A.DXF");
    EXPECT_EQ(Dxf("A.DXF"), kHeader + kFooter) << "a header followed by the footer is an empty drawing";
    // A footer to a name not yet there makes the file, with no header put in front.
    WriteDXFFooter("NEW.DXF");
    EXPECT_EQ(Dxf("NEW.DXF"), kFooter);
}

TEST_F(ProbeDxfTest, ANameWithAFolderIsUsedAsItIs) {
    const std::string path = folder.File("elsewhere.dxf");
    ASSERT_EQ(WriteDXFHeader(path), -1);
    EXPECT_EQ(folder.Read("elsewhere.dxf"), kHeader);
    EXPECT_FALSE(std::filesystem::exists(folder.File("DXF"))) << "no DXF folder is made for it";
}

// A bare name goes to the program folder's DXF folder, whatever its letter
// case; only where there is none is one made.
TEST_F(ProbeDxfTest, ABareNameGoesToTheDxfFolderWhateverItsSpelling) {
    struct Case {
        const char* existing;  // the folder there before, "" none
        const char* folder;
        const char* why;
    } cases[] = {
        {"", "DXF", "a fresh program folder: made"},
        {"dxf", "dxf", "as the operator spelled it"},
        {"Dxf", "Dxf", "in any case"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case needs an empty program folder, or the DXF folder of the case before would be
        // found again. FilesIn returns a finished list, so deleting does not disturb the loop.
        for (const std::string& name : FilesIn(folder.Path())) std::filesystem::remove_all(folder.File(name));
        if (*c.existing) std::filesystem::create_directory(folder.File(c.existing));
        ASSERT_EQ(WriteDXFHeader("A.DXF"), -1);
        EXPECT_EQ(folder.Read(std::string(c.folder) + "/A.DXF"), kHeader);
        // Comparing the whole list catches a second folder, such as DXF beside dxf, that reading
        // A.DXF alone would miss.
        EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::string>{c.folder}) << "one folder, no second spelling";
        // The path of a file not yet written must lead to the same folder, in the spelling found
        // on disk.
        EXPECT_EQ(ProbeDxfPath("part.dxf"), folder.File(std::string(c.folder) + "/part.dxf"));
    }
    EXPECT_TRUE(screen.dialogs.Messages().empty());
}

TEST_F(ProbeDxfTest, AFailedWriterShowsItsNameAndTheFileAndReturnsZero) {
    // No DXF folder can be made: a file of that name is in the way.
    folder.Write("DXF", "not a folder");
    // Lambdas without captures convert to plain function pointers, which gives the four writers,
    // with their different arguments, one signature to loop over.
    struct Case {
        int16_t (*write)(const std::string&);
        const char* procedure;
    } cases[] = {
        {[](const std::string& n) { return WriteDXFHeader(n); }, "WriteDXFHeader (\"A.DXF\")"},
        {[](const std::string& n) { return WriteDXFPointEntity(n, 1, 2); }, "WriteDXFPointEntity (\"A.DXF\")"},
        {[](const std::string& n) { return WriteDXFLineEntity(n, 1, 2, 3, 4); }, "WriteDXFLineEntity (\"A.DXF\")"},
        {[](const std::string& n) { return WriteDXFFooter(n); }, "WriteDXFFooter (\"A.DXF\")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        // Without this, message 0 would still be the one from the writer before.
        screen.dialogs.Clear();
        EXPECT_EQ(c.write("A.DXF"), 0) << "there is no DXF folder";
        ASSERT_FALSE(screen.dialogs.Messages().empty());
        // Only the start of the text is compared; what follows the procedure and file name is left
        // open.
        EXPECT_EQ(screen.dialogs.Messages()[0].text.rfind(c.procedure, 0), 0u) << screen.dialogs.Messages()[0].text;
    }
}

// Drawing programs read a point only: regional settings with a decimal comma
// change nothing in the file.
TEST_F(ProbeDxfTest, ACommaLocaleStillWritesPoints) {
    CommaLocale german;
    // A system without such a locale cannot show anything here, so the test is skipped with the
    // reason instead of passing unproven.
    if (!german.Loaded()) { GTEST_SKIP() << german.Why(); }
    WriteDXFHeader("A.DXF");
    WriteDXFLineEntity("A.DXF", -1.5f, 0.25f, 123.456789f, 0.00005f);
    EXPECT_EQ(Dxf("A.DXF"), kHeader + Lines({"  0", "LINE", "  8", "CAD", " 10", "-1.5", " 20", "0.25", " 30", "0",
                                             " 11", "123.4568", " 21", "5E-05", " 31", "0"}));
}

TEST(OutlineFilesTest, TheLineFileIsNamedFromTheFileNameAlone) {
    struct Case {
        const char* point;
        const char* line;
        const char* why;
    } cases[] = {
        {"C:\\parts\\outline.dxf", "C:\\parts\\outline_LINE.DXF", "a lower-case extension qualifies"},
        {"/parts/outline.DXF", "/parts/outline_LINE.DXF", "folders kept as written"},
        {"/parts.DXF/outline.dxf", "/parts.DXF/outline_LINE.DXF", "a folder's .DXF is not the name's"},
        {"C:\\a.dxf\\b.dxf", "C:\\a.dxf\\b_LINE.DXF", "nor with Windows separators"},
        {"shape.dxf.bak", "shape_LINE.DXF", "the part before the first .DXF"},
        {"/parts.DXF/part.txt", "/parts.DXF/part_LINE.DXF", "no .DXF in the name: its last extension goes"},
        {"part", "part_LINE.DXF", "no extension at all"},
        {"part.v2.txt", "part.v2_LINE.DXF", "only the last extension"},
        {".DXF", "_LINE.DXF", "never empty"},
        {"_LINE.DXF", "_LINE_LINE.DXF", "never the point file's own name"},
    };
    for (const Case& c : cases) EXPECT_EQ(LineFileNameFor(c.point), c.line) << c.why;
}

class OutlineFilesWriteTest : public ProbeDxfTest {
protected:
    // The list and its count belong together: count is 1 while the list is still fresh, and the
    // tests hand the same pair to AddPointToOutput and then to WriteOutlineFiles.
    std::vector<ProbePoint> points = NewPointList();
    int32_t count = 1;
};

// The only point is also the last one, which is left out, so neither file gets an entity.
TEST_F(OutlineFilesWriteTest, OnePointGivesHeaderAndFooterOnlyInBothFiles) {
    AddPointToOutput(points, count, 1, 2, 0);
    ASSERT_TRUE(WriteOutlineFiles("ONE.DXF", points, count));
    EXPECT_EQ(Dxf("ONE.DXF"), kHeader + kFooter);
    EXPECT_EQ(Dxf("ONE_LINE.DXF"), kHeader + kFooter);
    // The full listing also shows that no temporary file is left after a success.
    EXPECT_EQ(FilesIn(folder.File("DXF")), (std::vector<std::string>{"ONE.DXF", "ONE_LINE.DXF"}));
}

// Each point moves out by half the probe's diameter towards its wall; the
// last point recorded has no successor and is left out.
TEST_F(OutlineFilesWriteTest, PointsMoveOutToTheWallAndLinesJoinThem) {
    gMachine.CurrentTool = 3;
    // Half of this diameter, 0.1, is how far each point moves.
    gParams.ToolDiameter[3] = 0.2f;
    // Down the +X wall, then along the -Y wall, seeking +X and then -Y.
    AddPointToOutput(points, count, 1, 2, 0);
    AddPointToOutput(points, count, 1, 1, 0);
    AddPointToOutput(points, count, 1, 0, 0);
    // The point before, (1, 0), has the neighbours (1, 1) and (0, -1). The chord is (-1, -2), its
    // normal towards +X is (2, -1) / √5, and 0.1 of that gives (1.089443, -0.044721). This point
    // has the chord (-2, -1) and the normal (1, -2) / √5 towards -Y, giving (0.044721, -1.089443).
    AddPointToOutput(points, count, 0, -1, 270);
    // Not drawn itself, but needed as the second neighbour for the normal at (0, -1).
    AddPointToOutput(points, count, -1, -1, 270);
    ASSERT_TRUE(WriteOutlineFiles("P.DXF", points, count));
    auto point = [](const char* x, const char* y) {
        return Lines({"  0", "POINT", "  8", "CAD", " 10", x, " 20", y, " 30", "0"});
    };
    auto line = [](const char* x0, const char* y0, const char* x1, const char* y1) {
        return Lines({"  0", "LINE", "  8", "CAD", " 10", x0, " 20", y0, " 30", "0", " 11", x1, " 21", y1, " 31", "0"});
    };
    // The normal is square to the chord through the neighbours: at (1, 1) it
    // points to -X until turned towards the seek direction; beside the corner
    // the chords lean, and so do the normals.
    EXPECT_EQ(Dxf("P.DXF"), kHeader + point("1.1", "2") + point("1.1", "1") + point("1.089443", "-0.044721") +
                                point("0.044721", "-1.089443") + kFooter);
    // Four drawn points give three lines, each starting where the one before ended; the outline is
    // not closed back to its first point.
    EXPECT_EQ(Dxf("P_LINE.DXF"), kHeader + line("1.1", "2", "1.1", "1") + line("1.1", "1", "1.089443", "-0.044721") +
                                     line("1.089443", "-0.044721", "0.044721", "-1.089443") + kFooter);
}

// A writer that fails part-way leaves neither file nor temporary behind, and
// the files of an earlier trace stay as they were.
TEST_F(OutlineFilesWriteTest, AFailedWriterLeavesNoFileBehind) {
    AddPointToOutput(points, count, 1, 0, 0);
    AddPointToOutput(points, count, 1, 1, 0);
    AddPointToOutput(points, count, 1, 2, 0);
    // An earlier trace left its drawing in the DXF folder.
    std::filesystem::create_directory(folder.File("DXF"));
    // The point file itself could be replaced, since only the line file is blocked. That it keeps
    // this text shows that the pair is put in place together.
    folder.Write("DXF/OLD.DXF", "earlier trace");
    struct Case {
        const char* blocker;
        bool link;
        const char* message;
        const char* why;
    } cases[] = {
        {"OLD_LINE.DXF", true, "WriteDXFFooter (\"OLD_LINE.DXF\")",
         "the line file is a link into a folder that is gone: written whole under its temporary name, which the "
         "message does not show, it cannot be put in place"},
        {"OLD_LINE.DXF", false, "WriteDXFFooter (\"OLD_LINE.DXF\")", "the line file may not be replaced"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const std::string blocker = folder.File(std::string("DXF/") + c.blocker);
        if (c.link) {
            // The target is relative to the link's own folder, so it means DXF/gone, which does
            // not exist.
            std::filesystem::create_symlink("gone/OLD_LINE.DXF", blocker);
        } else {
            folder.Write(std::string("DXF/") + c.blocker, "read-only");
            // Made read-only after writing, as the text has to get in first. POSIX lets a rename
            // replace such a file when the folder is writable, so this case depends on the file's
            // own mode being honoured.
            chmod(blocker.c_str(), 0444);
        }
        // Taken once the blocker is in place, so the blocker counts among the files that must
        // still be there afterwards.
        std::vector<std::string> before = FilesIn(folder.File("DXF"));
        screen.dialogs.Clear();
        EXPECT_FALSE(WriteOutlineFiles("OLD.DXF", points, count));
        ASSERT_FALSE(screen.dialogs.Messages().empty()) << "the failure is shown";
        const std::string shown = screen.dialogs.Messages()[0].text;
        // The whole first line must match, not just its start, so a temporary name in it would
        // fail the test.
        EXPECT_EQ(shown.substr(0, shown.find("\r\n")), c.message);
        EXPECT_EQ(FilesIn(folder.File("DXF")), before);
        EXPECT_EQ(Dxf("OLD.DXF"), "earlier trace");
        // Both cases block the same name, so it has to be free again. For a link this removes the
        // link itself, not its target.
        std::filesystem::remove_all(blocker);
    }
}

}  // namespace
}  // namespace qv::test
