/*
 * Loads, edits, searches and drops into a real program editor, then checks its bytes and the
 * global interpreter and menu state it changes. The fixture resets that global state and shows a
 * fresh view before each test. Tests that expect a change to be reported set ProgSaved to -1 after
 * loading, so a later 0 can only come from the edit.
 */
#include "app/mainwin/ui/program_editor_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include "app/interp/state.h"
#include "app/mainwin/state.h"
#include "tests/support/installed.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"
#include "tests/support/temp_folder.h"

namespace qv {
namespace {

class ProgramEditorViewTest : public ::testing::Test {
protected:
    ProgramEditorViewTest() {
        test::ResetProgramState();
        view.resize(400, 300);
        view.show();
    }
    // Drops `data` on the editor; true when the editor took it.
    bool Drop(QMimeData* data) {
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &enter);
        // As in a real drag, a refused enter gets no drop, so false means refusal at either stage.
        if (!enter.isAccepted()) return false;
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &drop);
        return drop.isAccepted();
    }

    test::RecordingScreen screen;
    ProgramEditorView view;
    // Declared after the view, so it is destroyed first, while the view it refers to still exists.
    test::Installed<ProgramEditor> installed{gScreen.editor, view};
};

TEST_F(ProgramEditorViewTest, KeepsEveryByteAndCountsLinesAsTheCoreDoes) {
    std::string bytes = "G00 X1\r\nG01 Y\x80\x9F\xE9\xFF\r\n";
    // The explicit length 3 keeps the zero byte; without it the string would end after N.
    bytes += std::string("N\0Z", 3);
    view.SetText(bytes);
    EXPECT_EQ(view.Text(), bytes);
    EXPECT_EQ(view.TextLength(), static_cast<int64_t>(bytes.size()));
    EXPECT_EQ(view.LineFromPosition(8), 1);
    EXPECT_EQ(view.LineFromPosition(static_cast<int64_t>(bytes.size())), 2);
    EXPECT_EQ(view.Find("\xC9", 0, -1, false), 15);  // É and é are one letter
    EXPECT_EQ(view.SelStart(), 15);
    EXPECT_EQ(view.SelText(), "\xE9");
    EXPECT_EQ(view.Find("x1", 0, -1, true), 4);
    // With the last argument true only whole words match: G0 occurs just as the beginning of G00
    // and G01.
    EXPECT_EQ(view.Find("G0", 0, -1, true), -1);
    EXPECT_EQ(view.SelStart(), 4);  // a failed search leaves the selection
}

TEST_F(ProgramEditorViewTest, EditsUndoButALoadCannotBeUndone) {
    view.SetText("G00 X1\r\n");
    gInterp.ProgSaved = -1;
    view.Select(4, 2);
    view.ReplaceSel("Y22");
    EXPECT_EQ(view.Text(), "G00 Y22\r\n");
    // The caret ends behind the new text: 4 plus the three characters of Y22.
    EXPECT_EQ(view.SelStart(), 7);
    EXPECT_EQ(gInterp.ProgSaved, 0);  // the change reached the core
    view.Undo();
    EXPECT_EQ(view.Text(), "G00 X1\r\n");
    // Leaves an edit in the undo history, which the load must drop: otherwise Undo would change
    // the new program.
    view.ReplaceSel("M03 ");
    view.SetText("G01 Z5\r\n");
    view.Undo();
    EXPECT_EQ(view.Text(), "G01 Z5\r\n");
    view.SetFontSize(12.75);
    EXPECT_DOUBLE_EQ(view.FontSize(), 12.75);
}

TEST_F(ProgramEditorViewTest, TypingMarksTheProgramUnsavedAndUntested) {
    view.SetText("G00\r\n");
    gInterp.ProgSaved = -1;
    gInterp.ProgramTested = 1;
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_A);
    EXPECT_EQ(view.Text(), "aG00\r\n");
    EXPECT_EQ(gInterp.ProgSaved, 0);
    EXPECT_EQ(gInterp.ProgramTested, 0);
    QTest::keyClick(&view, Qt::Key_Return);
    // Return adds both bytes of the line end, and CurLine, unlike LineFromPosition, counts from 1.
    EXPECT_EQ(view.Text(), "a\r\nG00\r\n");
    EXPECT_EQ(gInterp.CurLine, 2);
}

TEST_F(ProgramEditorViewTest, CtrlETogglesTheEditMode) {
    view.SetText("G00\r\n");
    QTest::keyClick(&view, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(Menu(MenuId::mnuCncDisp).Checked, -1);
    EXPECT_EQ(view.Text(), "G00\r\n");
    // Shift makes it another key, so the mode must stay on.
    QTest::keyClick(&view, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Menu(MenuId::mnuCncDisp).Checked, -1);
    QTest::keyClick(&view, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(Menu(MenuId::mnuCncDisp).Checked, 0);
}

TEST_F(ProgramEditorViewTest, ADroppedFileLoadsAndDroppedTextIsRefused) {
    test::TempFolder folder;
    folder.Write("PART.CNC", "G00 X1\r\nG01 Y2\r\n");
    view.SetText("OLD");
    gInterp.ProgSaved = -1;

    QMimeData text;
    text.setText("G99");
    EXPECT_FALSE(Drop(&text));
    EXPECT_EQ(view.Text(), "OLD");

    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QString::fromStdString(folder.File("PART.CNC")))});
    EXPECT_TRUE(Drop(&files));
    EXPECT_EQ(view.Text(), "G00 X1\r\nG01 Y2\r\n");
    // The empty rest after the last line end is not counted as a line.
    EXPECT_EQ(gInterp.ProgLineCount, 2);
    EXPECT_EQ(gMainWin.lblGcodeFile, "PART.CNC");
    // A load is no unsaved edit, although it replaces the whole text.
    EXPECT_EQ(gInterp.ProgSaved, -1);
}

}  // namespace
}  // namespace qv
