#include "app/mainwin/editor_events.h"

#include <string>

#include "app/config/state.h"
#include "app/display/state.h"
#include "app/display/status_bar.h"
#include "app/interp/line_numbering.h"
#include "app/interp/state.h"
#include "app/mainwin/editor_commands.h"
#include "app/mainwin/state.h"
#include "app/program/editor_selection.h"
#include "app/program/program_loader.h"
#include "tests/interp/interp_fixture.h"
#include "tests/support/temp_folder.h"

namespace qv::test {
namespace {

class EditorEvents : public InterpTest {
protected:
    EditorEvents() {
        editor_.SetText("G00 X1\r\nG01 Y2\r\nG01 Z3\r\nM05\r\nM02");
        gInterp.ProgSaved = -1;
        gInterp.ProgramTested = 1;
        gInterp.RunFirstMove = 1;
    }
    bool Untested() const { return gInterp.ProgramTested == 0 && gInterp.RunFirstMove == 0; }
    TextEditor& editor_ = screen_.editor;
};

TEST_F(EditorEvents, ChangesMarkTheProgramUnsavedOutsideARun) {
    gInterp.ProgramRunning = -1;
    editor_.SetText("G00");
    EXPECT_EQ(gInterp.ProgSaved, -1);
    gInterp.ProgramRunning = 0;
    editor_.ReplaceSel("G01");
    EXPECT_EQ(gInterp.ProgSaved, 0);
}

// A whole file into the editor, as a run's end gives the editor its working
// copy back in place of the line window: the text of the file with the room
// the editor had, caret kept within it, nothing to undo, and the change
// told; a file that cannot be read leaves the text as it was.
TEST_F(EditorEvents, TextFromAFileReplacesTheWholeText) {
    TempFolder folder;
    const std::string program = "G00 X0\r\nG01 X5 Y5 F30\r\nM02\r\n";
    folder.Write("Autorun.tmp", program);
    editor_.Select(30, 2);
    editor_.ReplaceSel("G04");
    gInterp.ProgSaved = -1;
    ASSERT_TRUE(editor_.SetTextFromFile(folder.File("Autorun.tmp")));
    EXPECT_EQ(editor_.Text(), program);
    EXPECT_EQ(editor_.SelStart(), static_cast<int64_t>(program.size()));
    EXPECT_EQ(editor_.SelLength(), 0);
    EXPECT_EQ(gInterp.ProgSaved, 0);
    editor_.Undo();
    EXPECT_EQ(editor_.Text(), program);

    editor_.SetText("line window");
    EXPECT_FALSE(editor_.SetTextFromFile(folder.File("missing.tmp")));
    EXPECT_FALSE(editor_.SetTextFromFile(folder.Path()));
    EXPECT_EQ(editor_.Text(), "line window");
}

TEST_F(EditorEvents, TypedCharactersMarkTheProgramUntested) {
    const struct {
        int16_t code;
        bool edits;
    } keys[] = {{'A', true}, {8, true}, {13, true}, {22, true}, {32, true}, {177, true},
                {178, true}, {233, true}, {27, false}, {3, false}};  // Esc, Ctrl+C
    for (const auto& k : keys) {
        gInterp.ProgramTested = 1;
        gInterp.RunFirstMove = 1;
        int16_t code = k.code;
        CncDisp_KeyPress(code);
        EXPECT_EQ(Untested(), k.edits) << k.code;
    }
    gInterp.ProgramTested = 1;
    int16_t del = 0x2E, shift = 0;
    CncDisp_KeyDown(del, shift);
    EXPECT_TRUE(Untested());
}

TEST_F(EditorEvents, CtrlEAloneTogglesTheEditMode) {
    int16_t key = 69, shift = 2;
    CncDisp_KeyDown(key, shift);
    EXPECT_EQ(key, 1);
    EXPECT_EQ(shift, 1);
    EXPECT_EQ(Menu(MenuId::mnuCncDisp).Checked, -1);
    key = 69;
    shift = 3;  // Ctrl+Shift+E: the box's
    CncDisp_KeyDown(key, shift);
    EXPECT_EQ(key, 69);
    EXPECT_EQ(Menu(MenuId::mnuCncDisp).Checked, -1);
}

TEST_F(EditorEvents, KeyUpAndClicksFollowTheCaretLine) {
    editor_.Select(18, 0);  // line 3
    CncDisp_KeyUp(0x28, 0);
    EXPECT_EQ(gInterp.CurLine, 3);
    EXPECT_EQ(gDisplay.lblLineStat, "3");
    EXPECT_EQ(StatusText(2), "");  // only in edit mode
    CncDisp_Click();
    EXPECT_EQ(StatusText(2), "");
    Menu(MenuId::mnuCncDisp).Checked = -1;
    editor_.Select(0, 0);
    CncDisp_MouseUp();
    CncDisp_Click();
    EXPECT_EQ(gInterp.CurLine, 1);
    EXPECT_EQ(StatusText(2), "Line #: 1");
    editor_.Select(30, 0);
    CncDisp_KeyUp(0x28, 0);
    EXPECT_EQ(StatusText(2), "Line #: 5");
    EXPECT_EQ(gInterp.ProgramTested, 1);  // moving the caret is no edit
}

TEST_F(EditorEvents, SelectEditorLine) {
    const struct {
        int32_t line;
        int64_t start, length;
    } cases[] = {
        {3, 16, 6}, {1, 0, 6}, {0, 0, 6},
        {5, 29, 3},  // the last line, without a line end of its own
    };
    for (const auto& c : cases) {
        editor_.Select(2, 0);
        SelectEditorLine(c.line);
        EXPECT_EQ(editor_.SelStart(), c.start) << c.line;
        EXPECT_EQ(editor_.SelLength(), c.length) << c.line;
    }
    // Past the text no line is selected: the selection stays on the last line end passed.
    SelectEditorLine(9);
    EXPECT_EQ(editor_.SelText(), "\r\n");
    editor_.SetText("G00\r\n");
    SelectEditorLine(2);
    EXPECT_EQ(editor_.SelStart(), 3);
    EXPECT_EQ(editor_.SelLength(), 2);
}

// The loader ends lines at CR LF, a lone CR or a lone LF; the editor's lines
// are the same lines.
TEST_F(EditorEvents, SelectEditorLineTakesEveryLineEnd) {
    const struct {
        const char* reason;
        const char* text;
        int32_t line;
        const char* selected;
    } cases[] = {
        {"LF line ends", "G00 X1\nG01 Y2\nM02\n", 2, "G01 Y2"},
        {"LF, the first line", "G00 X1\nG01 Y2\n", 1, "G00 X1"},
        {"LF, the last line without an end", "G00 X1\nM02", 2, "M02"},
        {"lone CR", "G00 X1\rG01 Y2\rM02", 2, "G01 Y2"},
        {"mixed", "G00 X1\r\nG01 Y2\nG01 Z3\rM02\r\n", 3, "G01 Z3"},
        {"an empty line between", "G00\n\nM02\n", 3, "M02"},
        {"past the text: the last line end stays selected", "G00\nM02\n", 5, "\n"},
    };
    for (const auto& c : cases) {
        editor_.SetText(c.text);
        editor_.Select(0, 0);
        SelectEditorLine(c.line);
        EXPECT_EQ(editor_.SelText(), c.selected) << c.reason;
    }
}

// A click in the editor names a line of the store: where the loader leaves
// the text's first lines out of the store, the line label, Run From Line and
// the line selected after a cancelled run still mean the line clicked.
TEST_F(EditorEvents, TheCaretsLineIsCountedAsTheStoreCountsIt) {
    const struct {
        const char* reason;
        const char* file;
        int32_t editorLine;     // clicked
        int32_t storeLine;      // CurLine and the label
    } cases[] = {
        {"no header", "G00 X1\r\nG01 Y2\r\nM02\r\n", 2, 2},
        {"an empty first line", "\r\nG00 X1\r\nG01 Y2\r\nM02\r\n", 3, 2},
        {"an empty first line, LF ends", "\nG00 X1\nG01 Y2\nM02\n", 4, 3},
        {"a header digit the editor leaves out", "2\r\nG00 X1\r\nG01 Y2\r\n", 2, 2},
        {"a header line the editor shows", "3 tested\r\nG00 X1\r\nG01 Y2\r\n", 3, 2},
        {"the old form: header 0 and a discarded item", "0\r\n\"x\"\r\nG00 X1\r\nG01 Y2\r\n", 4, 2},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        folder.Write("P.CNC", c.file);
        gInterp.CncFilePath = folder.File("P.CNC");
        int16_t skipEditor = 0;
        ASSERT_TRUE(load2(skipEditor)) << c.reason;
        // The caret on the clicked line.
        int64_t at = 0;
        const std::string text = editor_.Text();
        for (int32_t line = 1; line < c.editorLine; ++line) {
            at = static_cast<int64_t>(text.find_first_of("\r\n", static_cast<size_t>(at)));
            at += text.compare(static_cast<size_t>(at), 2, "\r\n") == 0 ? 2 : 1;
        }
        editor_.Select(at, 0);
        CncDisp_MouseUp();
        EXPECT_EQ(gInterp.CurLine, c.storeLine) << c.reason;
        EXPECT_EQ(gDisplay.lblLineStat, std::to_string(c.storeLine)) << c.reason;
        const std::string clicked = text.substr(static_cast<size_t>(at), text.find_first_of("\r\n", static_cast<size_t>(at)) - static_cast<size_t>(at));
        EXPECT_EQ(std::string(gInterp.ProgLines[gInterp.CurLine]), clicked) << c.reason;
        // And back: the line a cancelled run selects.
        EXPECT_EQ(EditorLineOfStoreLine(gInterp.CurLine), c.editorLine) << c.reason;
    }
}

TEST_F(EditorEvents, EditCommandsUseTheClipboardAndMarkUntested) {
    editor_.Select(0, 3);
    mnuEditCopy_Click();
    EXPECT_EQ(screen_.clipboard.GetText(), "G00");
    EXPECT_EQ(gInterp.ProgramTested, 1);
    mnuEditCut_Click();
    EXPECT_TRUE(editor_.Text().starts_with(" X1"));
    EXPECT_TRUE(Untested());
    const struct {
        const char* name;
        void (*command)();
    } edits[] = {{"Paste", mnuEditPaste_Click}, {"Delete", mnuEditDelete_Click}, {"Undo", mnuEditUndo_Click}};
    for (const auto& e : edits) {
        gInterp.ProgramTested = 1;
        gInterp.RunFirstMove = 1;
        editor_.Select(0, 1);
        e.command();
        EXPECT_TRUE(Untested()) << e.name;
    }
    editor_.SetText("G00 X1");
    editor_.Select(3, 0);
    mnuEditPaste_Click();
    EXPECT_EQ(editor_.Text(), "G00G00 X1");
    mnuEditUndo_Click();
    EXPECT_EQ(editor_.Text(), "G00 X1");
    screen_.clipboard.Clear();
    mnuEditPaste_Click();
    EXPECT_EQ(editor_.Text(), "G00 X1");
}

TEST_F(EditorEvents, FontStepsStopAtTheirLimits) {
    editor_.fontSize = 14.25;
    mnuEditEnlargeFont_Click();
    EXPECT_DOUBLE_EQ(editor_.fontSize, 15.75);
    EXPECT_EQ(Menu(MenuId::mnuEditEnlargeFont).Enabled, 0);  // design state: off
    Menu(MenuId::mnuEditEnlargeFont).Enabled = -1;
    mnuEditEnlargeFont_Click();
    EXPECT_DOUBLE_EQ(editor_.fontSize, 17.25);
    EXPECT_EQ(Menu(MenuId::mnuEditEnlargeFont).Enabled, 0);
    EXPECT_EQ(Menu(MenuId::mnuEditReduceFont).Enabled, -1);
    EXPECT_FLOAT_EQ(gParams.CncFontSize, 17.25f);
    EXPECT_EQ(gParams.SetupChanged, -1);
    mnuEditReduceFont_Click();
    EXPECT_EQ(Menu(MenuId::mnuEditEnlargeFont).Enabled, -1);
    editor_.fontSize = 9.75;
    mnuEditReduceFont_Click();
    EXPECT_DOUBLE_EQ(editor_.fontSize, 8.25);
    EXPECT_EQ(Menu(MenuId::mnuEditReduceFont).Enabled, 0);
}

}  // namespace
}  // namespace qv::test
