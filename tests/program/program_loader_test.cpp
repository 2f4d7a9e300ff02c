#include "app/program/program_loader.h"

#include <string>
#include <vector>

#include "app/display/state.h"
#include "app/interp/state.h"
#include "app/link/state.h"
#include "app/mainwin/state.h"
#include "app/program/program_store.h"
#include "platform/dialogs.h"
#include "tests/interp/interp_fixture.h"
#include "tests/support/temp_folder.h"

namespace qv::test {
namespace {

class LoaderTest : public InterpTest {
protected:
    // Loads `bytes` as PART.CNC into the store and the editor.
    std::vector<std::string> Load(const std::string& bytes) {
        folder_.Write("PART.CNC", bytes);
        gInterp.CncFilePath = folder_.File("PART.CNC");
        int16_t skipEditor = 0;
        load2(skipEditor);
        std::vector<std::string> lines;
        for (int32_t i = 1; i <= gInterp.ProgLineCount; ++i) lines.emplace_back(gInterp.ProgLines[i]);
        return lines;
    }
    TempFolder folder_;
};

TEST_F(LoaderTest, LinesOfAProgramFile) {
    const struct {
        const char* bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"G00 X1\r\n  G01 Y2  \r\n\r\nM02\r\n", {"G00 X1", "G01 Y2", "", "M02"}},
        {"  G00 X1 \nG01 Y2\rM02", {"  G00 X1 ", "G01 Y2", "M02"}},  // line 1 is kept as read
        {"\r\nG00 X1\r\n", {"G00 X1"}},                               // an empty first line is not stored
        {"", {}},
        {"\r\nG00 X1\r\n\r\nG01 Y1\r\n", {"G00 X1", "", "G01 Y1"}},
        {"/*  {UNITS}:  INCH\r\nG00 X1\r\n", {"/*  {UNITS}:  INCH", "G00 X1"}},
        {"G00 X1\r\n   /*  {UNITS}:  INCH\r\n", {"G00 X1", "/*  {UNITS}:  INCH"}},  // indented: trimmed, no meta
        {"G00 X1\nG01 Y1\n", {"G00 X1", "G01 Y1"}},
        {"G00 X\x80\xE9\xFF" "1\r\n", {"G00 X\x80\xE9\xFF" "1"}},
        // A header: 2 and 3 carry whole lines, 0 and 1 comma-separated items.
        {"3\r\nG00 X1\r\n", {"G00 X1"}},
        {"1\r\nTITLE\r\nG00 X1,G01 Y2\r\n\"G01, X3\"\r\n", {"G00 X1", "G01 Y2", "G01, X3"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Load(c.bytes), c.lines) << c.bytes;
        EXPECT_EQ(gMainWin.LoadingFile, 0);
    }
}

// The store a load fills grows as line-by-line storing grows it, and takes
// edits and further lines after it as any store does.
TEST_F(LoaderTest, ALoadedStoreGrowsAndChangesAsAnyStore) {
    std::string bytes;
    for (int i = 1; i <= 45; ++i) bytes += "  G01 X" + std::to_string(i) + "  \r\n";
    const std::vector<std::string> lines = Load(bytes);
    ASSERT_EQ(lines.size(), 45u);
    EXPECT_EQ(lines[44], "G01 X45");
    EXPECT_EQ(gInterp.ProgLinesBound, 121);
    EXPECT_EQ(gInterp.ProgLines.Bound(), 121);
    GrowProgramLines(gInterp.ProgLinesBound);
    gInterp.ProgLines.Set(gInterp.ProgLineCount, "M30");
    gInterp.ProgLines.Set(2, "G01 X2.5");
    EXPECT_EQ(gInterp.ProgLines[1], "  G01 X1  ");  // line 1 is kept as read
    EXPECT_EQ(gInterp.ProgLines[2], "G01 X2.5");
    EXPECT_EQ(gInterp.ProgLines[45], "G01 X45");
    EXPECT_EQ(gInterp.ProgLines[46], "M30");
}

TEST_F(LoaderTest, HeaderMarksTheProgramTestedAndLeavesTheEditor) {
    const struct {
        const char* bytes;
        int16_t tested;
        const char* editor;
    } cases[] = {
        {"3\r\nG00 X1\r\n", 1, "G00 X1\r\n"},
        {"2\r\nG00 X1\r\n", 0, "G00 X1\r\n"},
        {"  2  \nG00 X1\n", 0, "G00 X1\n"},
        {"1\r\n5\r\n\"G00 X1\",\"G01 Y2, Z3\"\r\n", 1, "5\r\n\"G00 X1\",\"G01 Y2, Z3\"\r\n"},
        {"0\r\nTITLE\r\nG00 X1\r\n", 0, "0\r\nTITLE\r\nG00 X1\r\n"},  // a header 0 stays in the editor
        // Only a line that is a header digit alone leaves the editor.
        {"5 G00 X1\r\n", 7, "5 G00 X1\r\n"},
        {"3D CONTOUR\r\nG00 X1\r\n", 1, "3D CONTOUR\r\nG00 X1\r\n"},
        {"G00 X\x80\xE9\xFF" "1\r\n", 7, "G00 X\x80\xE9\xFF" "1\r\n"},
    };
    for (const auto& c : cases) {
        gInterp.ProgramTested = 7;
        Load(c.bytes);
        EXPECT_EQ(gInterp.ProgramTested, c.tested) << c.bytes;
        EXPECT_EQ(screen_.editor.Text(), c.editor) << c.bytes;
    }
    gInterp.InSubroutineFile = -1;  // a subroutine file leaves the mark alone
    Load("3\r\nG00 X1\r\n");
    EXPECT_EQ(gInterp.ProgramTested, 7);
}

TEST_F(LoaderTest, StatusNameAndErrors) {
    gDisplay.sbStatusBarPanels[2] = "STATUS: CNC Mode";
    gInterp.ProgTitle = "part.cnc";
    gParams.Units = "m";
    Load("G00 X1\r\n");
    EXPECT_EQ(gDisplay.sbStatusBarPanels[2], "STATUS: CNC Mode");
    EXPECT_EQ(gMainWin.lblGcodeFile, "PART.CNC");
    EXPECT_EQ(gParams.PrevUnits, "m");
    EXPECT_EQ(gMainWin.LastCncFile, folder_.File("PART.CNC"));
    EXPECT_EQ(Menu(MenuId::mnuRunAutoRun).Enabled, -1);

    // A missing file is reported; the store keeps what it held.
    gInterp.CncFilePath = folder_.File("GONE.CNC");
    dialogs_.Answer(vbOK);
    dialogs_.Answer(vbYes);
    int16_t skipEditor = 0;
    load2(skipEditor);
    ASSERT_FALSE(dialogs_.Messages().empty());
    EXPECT_EQ(dialogs_.Messages()[0].text, "File not found: " + folder_.File("GONE.CNC"));
    EXPECT_EQ(gInterp.ProgLineCount, 1);
    EXPECT_EQ(gMainWin.LoadingFile, 0);
    EXPECT_EQ(Menu(MenuId::mnuRunAutoRun).Enabled, -1);

    // No path: nothing is read, nothing said.
    dialogs_.Clear();
    gInterp.CncFilePath = "";
    load2(skipEditor);
    EXPECT_TRUE(dialogs_.Messages().empty());
    EXPECT_EQ(gInterp.ProgLineCount, 1);
}

TEST_F(LoaderTest, AnEmptyFileEmptiesTheStore) {
    Load("G00 X1\r\n");
    EXPECT_EQ(Load(""), std::vector<std::string>{});
    EXPECT_EQ(screen_.editor.Text(), "");
}

// A file the editor and the decoder cannot take is refused whole: editor,
// store and names stay as they were.
TEST_F(LoaderTest, BinaryDataAndOverlongLinesAreRefused) {
    const struct {
        std::string bytes;
        const char* reason;
    } cases[] = {
        {std::string("G00 X1\r\n\0\x01\x02", 11), "It holds binary data, not program text."},
        {"G00 X1\r\n" + std::string((1 << 20) + 1, 'X') + "\r\n", "Line 2 is longer than 1048576 characters."},
    };
    for (const auto& c : cases) {
        Load("G00 X1\r\nG01 Y2\r\n");
        screen_.editor.Select(3, 0);
        dialogs_.Clear();
        folder_.Write("BAD.CNC", c.bytes);
        gInterp.CncFilePath = folder_.File("BAD.CNC");
        int16_t skipEditor = 0;
        EXPECT_FALSE(load2(skipEditor));
        ASSERT_EQ(dialogs_.Messages().size(), 1u);
        EXPECT_EQ(dialogs_.Messages()[0].text, "File not loaded: " + folder_.File("BAD.CNC") + "\r\n" + c.reason);
        EXPECT_EQ(dialogs_.Messages()[0].style, vbExclamation);
        EXPECT_EQ(screen_.editor.Text(), "G00 X1\r\nG01 Y2\r\n");
        EXPECT_EQ(gInterp.ProgLineCount, 2);
        EXPECT_EQ(gMainWin.LoadingFile, 0);
    }
    // A long line within the limit is a line like any other.
    EXPECT_EQ(Load("G00 X1\r\n" + std::string(1 << 20, 'X')).size(), 2u);
}

TEST_F(LoaderTest, ALoadCannotBeUndone) {
    Load("G00 X1\r\n");
    screen_.editor.ReplaceSel("M03 ");
    Load("G01 Y2\r\n");
    screen_.editor.Undo();
    EXPECT_EQ(screen_.editor.Text(), "G01 Y2\r\n");
    EXPECT_EQ(screen_.editor.fontName, "Arial");
}

TEST(ExtractFilename, BareNames) {
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"C:\\CNC\\PART.CNC", "PART.CNC"}, {"/home/op/cnc/part.cnc", "part.cnc"}, {"PART.CNC", "PART.CNC"},
        {"C:\\DXF\\PART.V2.DXF", "PART"},  {"/x/plate.dxf", "plate"},            {"PARTDXF", "PARTDXF"},
        {"", ""},
    };
    for (const auto& c : cases) {
        ExtractFilename(c.path);
        EXPECT_EQ(gInterp.CncFileName, c.name) << c.path;
    }
}

}  // namespace
}  // namespace qv::test
