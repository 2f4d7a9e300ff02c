/*
 * Checks that a block of program text goes into the editor at the caret, on lines of its own end,
 * and as a single undo step. Each test fills the editor of a RecordingScreen, calls
 * InsertBlockAtCaret and compares the whole text.
 */
#include "app/program/editor_insert.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/recording_screen.h"

namespace qv::test {
namespace {

TEST(InsertBlockAtCaret, TheBlockGoesBeforeTheCaretAndEndsItsOwnLine) {
    // Offsets count from 0 and each CR LF takes two characters, so 8 is the start of "G01 X1" and
    // a length of 6 selects that line without its line end.
    const std::string program = "G00 X0\r\nG01 X1\r\nM02\r\n";
    struct Case {
        const char* reason;
        int64_t selStart, selLength;
        std::string block;
        std::string text;
    } cases[] = {
        {"caret at the start: before the whole program", 0, 0, "G90\r\n", "G90\r\n" + program},
        {"caret at the end: appended", 22, 0, "G90\r\n", program + "G90\r\n"},
        {"caret at a line start", 8, 0, "G90\r\nG81 X1\r\n", "G00 X0\r\nG90\r\nG81 X1\r\nG01 X1\r\nM02\r\n"},
        {"a selection stays behind the block", 8, 6, "G90\r\n", "G00 X0\r\nG90\r\nG01 X1\r\nM02\r\n"},
        {"a block without a line end gets one", 8, 0, "G00 Z0.05", "G00 X0\r\nG00 Z0.05\r\nG01 X1\r\nM02\r\n"},
        {"a block ending in CR gets its LF", 8, 0, "G00 Z0.05\r", "G00 X0\r\nG00 Z0.05\r\nG01 X1\r\nM02\r\n"},
        {"a block ending in LF is left", 8, 0, "G00 Z0.05\n", "G00 X0\r\nG00 Z0.05\nG01 X1\r\nM02\r\n"},
        {"no line end goes before the block", 3, 0, "G90\r\n", "G00G90\r\n X0\r\nG01 X1\r\nM02\r\n"},
        {"an empty block changes nothing", 8, 6, "", program},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // InsertBlockAtCaret is given no editor, so the screen has to exist before the call. A new
        // one for each case keeps text and selection from carrying over.
        RecordingScreen screen;
        screen.editor.SetText(program);
        screen.editor.Select(c.selStart, c.selLength);
        InsertBlockAtCaret(c.block);
        EXPECT_EQ(screen.editor.Text(), c.text);
    }
}

TEST(InsertBlockAtCaret, TheInsertionIsOneEditThatUndoTakesBack) {
    RecordingScreen screen;
    screen.editor.SetText("M02\r\n");
    InsertBlockAtCaret("G90\r\nG00 X1");
    EXPECT_EQ(screen.editor.Text(), "G90\r\nG00 X1\r\nM02\r\n");
    // A single Undo must remove both the block and the CR LF added after it, yet leave the text
    // set before.
    screen.editor.Undo();
    EXPECT_EQ(screen.editor.Text(), "M02\r\n");
}

}  // namespace
}  // namespace qv::test
