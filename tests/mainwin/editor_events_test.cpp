#include "app/mainwin/editor_events.h"

#include <string>

#include "app/config/state.h"
#include "app/display/state.h"
#include "app/display/status_bar.h"
#include "app/interp/state.h"
#include "app/mainwin/editor_commands.h"
#include "app/mainwin/state.h"
#include "app/program/editor_selection.h"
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
