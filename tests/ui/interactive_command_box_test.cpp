/*
 * Runs the interactive command from its menu handler with a real command box on the screen. The
 * handler blocks while the box is open, so each test first queues a zero timer whose body works
 * the box from inside that modal loop. What the typed blocks did is then read from the program
 * lines, the editor text and the interpreter's state.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/display/state.h"
#include "app/interp/state.h"
#include "app/interp/ui/interactive_command_box.h"
#include "app/mainwin/state.h"
#include "app/screen.h"
#include "tests/support/installed.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"
#include "tests/support/temp_folder.h"

namespace qv {
namespace {

// A titled program of one line, shown in graphic mode.
class InteractiveCommandBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::ResetProgramState();
        gDisplay.GraphicsMode = 1;
        gInterp.CncFilePath = folder.File("PART.CNC");
        gMainWin.lblGcodeFile = "PART.CNC";
        screen.editor.SetText("G00 X0\r\n");
        // Program lines count from 1: index 0 is an empty filler, so two entries go with a line
        // count of 1, and the editor holds the same single line.
        gInterp.ProgLines = ProgramLines{"", "G00 X0"};
        gInterp.ProgLineCount = 1;
    }
    void TearDown() override { test::ResetProgramState(); }

    test::TempFolder folder;
    test::RecordingScreen screen;
    InteractiveCommandBox box;
    // Declared after box, so it is destroyed before the box it refers to.
    test::Installed<InteractiveCommandView> installed{gScreen.interactiveCommand, box};
};

TEST_F(InteractiveCommandBoxTest, TypedBlocksRunAndTheTextIsSelectedForTheNext) {
    // The box's state is copied out while it is open and compared after the handler returns.
    QString title, firstText, firstSelection, selectionAfter;
    bool openAfterAccept = false;
    QTimer::singleShot(0, &box, [&] {
        title = box.windowTitle();
        firstText = box.commandText()->text();
        firstSelection = box.commandText()->selectedText();
        // Typing replaces the selected text.
        QTest::keyClicks(box.commandText(), "G00 X1");
        box.acceptButton()->click();
        selectionAfter = box.commandText()->selectedText();
        openAfterAccept = box.isVisible();
        box.close();  // the close box is Cancel
    });
    mnuRunInterCmd_Click();
    EXPECT_EQ(title, "Interactive Command");
    EXPECT_EQ(firstText, "Type your command here");
    EXPECT_EQ(firstSelection, "Type your command here");
    EXPECT_EQ(selectionAfter, "G00 X1");
    EXPECT_TRUE(openAfterAccept);
    EXPECT_FALSE(box.isVisible());
    // The accepted block lands after the existing line, at index 2, and the editor gains it as a
    // line with its own line end.
    EXPECT_EQ(gInterp.ProgLines[2], "G00 X1");
    EXPECT_EQ(screen.editor.Text(), "G00 X0\r\nG00 X1\r\n");
    EXPECT_EQ(gInterp.InteractiveCommand, 0);
    EXPECT_EQ(box.acceptButton()->text(), "&Accept");
    EXPECT_EQ(box.cancelButton()->text(), "&Cancel");
}

TEST_F(InteractiveCommandBoxTest, EscAndAnEmptyBlockCloseTheWindow) {
    // Both passes share one fixture, so the second also shows that the box can be opened again
    // after Esc.
    for (bool esc : {true, false}) {
        QTimer::singleShot(0, &box, [&] {
            if (esc) {
                QTest::keyClick(&box, Qt::Key_Escape);
            } else {
                // The box opens with its hint as real text, so it has to be emptied for Return to
                // accept an empty block.
                box.commandText()->clear();
                QTest::keyClick(box.commandText(), Qt::Key_Return);  // Accept is the default button
            }
        });
        mnuRunInterCmd_Click();
        EXPECT_FALSE(box.isVisible()) << esc;
        EXPECT_EQ(gInterp.InteractiveCommand, 0) << esc;
        // Still the one line from SetUp: neither way out adds a block to the program.
        EXPECT_EQ(gInterp.ProgLineCount, 1) << esc;
    }
}

}  // namespace
}  // namespace qv
