// The Interactive Command window's model: typed blocks against the QB710 board.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/interp/interactive_command.h"
#include "app/interp/state.h"
#include "app/mainwin/state.h"
#include "tests/interp/mcode_fixture.h"
#include "tests/support/temp_folder.h"

namespace qv::test {
namespace {

using sim::kX;
using sim::kY;

// A titled program of one line in the editor and the store; no run.
class InteractiveCommandTest : public MCodeTest {
protected:
    // The titled program stands in the editor and in ProgLines alike, because an accepted block
    // goes into both and the tests compare them separately. ProgSaved starts at -1, so a block
    // that was added shows as 0.
    void SetUp() override {
        MCodeTest::SetUp();
        gInterp.ProgramRunning = 0;
        gInterp.CncFilePath = folder.File("PART.CNC");
        gMainWin.lblGcodeFile = gInterp.ProgTitle = "PART.CNC";
        screen.editor.SetText("G00 X0\r\n");
        gInterp.ProgLines = ProgramLines{"", "G00 X0"};
        gInterp.ProgLineCount = 1;
        gInterp.ProgLinesBound = 10;
        gInterp.ProgSaved = -1;
    }
    TempFolder folder;
};

TEST_F(InteractiveCommandTest, ATypedBlockIsAddedToTheProgramAndCarriedOut) {
    InteractiveCommandWindow window;
    // Set beforehand so that the 0 expected after Load can only come from Load clearing it.
    gInterp.InteractiveCommand = -1;
    window.Load();
    EXPECT_EQ(gInterp.InteractiveCommand, 0);
    EXPECT_EQ(window.txtInteractiveCmd, "Type your command here");

    window.txtInteractiveCmd = "G01 X1 F10";
    window.Accept();
    EXPECT_EQ(Counter(kX), 2000);
    EXPECT_EQ(screen.editor.Text(), "G00 X0\r\nG01 X1 F10\r\n");
    EXPECT_EQ(folder.Read("PART.CNC"), "G00 X0\r\nG01 X1 F10\r\n");
    EXPECT_EQ(gInterp.ProgSaved, 0);
    EXPECT_EQ(gInterp.ProgLineCount, 2);
    EXPECT_EQ(gInterp.CurLine, 2);
    EXPECT_EQ(gInterp.ProgLines[2], "G01 X1 F10");
    // The window stays open with its text selected for the next block.
    EXPECT_FALSE(window.CloseRequested());
    EXPECT_EQ(window.SelectAllCount(), 1);
    // The flag stays up between blocks while the window is open; Cancel below brings it back to 0.
    EXPECT_EQ(gInterp.InteractiveCommand, -1);

    // A typed M02 ends nothing.
    window.txtInteractiveCmd = "M02";
    window.Accept();
    EXPECT_EQ(gInterp.InteractiveCommand, -1);
    EXPECT_EQ(gInterp.ProgLineCount, 3);

    window.Cancel();
    EXPECT_TRUE(window.CloseRequested());
    EXPECT_EQ(gInterp.InteractiveCommand, 0);
}

TEST_F(InteractiveCommandTest, TheStoreAndTheDecoderGetTheFirst65Characters) {
    // 65 characters make the block; the editor keeps all 70.
    const std::string typed = "G00 X0.5" + std::string(57, ' ') + "Y2.5X";
    // 8 characters, 57 blanks and 5 more make 70. The cut at 65 falls just before "Y2.5X", and the
    // stored line also loses its trailing blanks.
    ASSERT_EQ(typed.size(), 70u);
    InteractiveCommandWindow window;
    window.Load();
    window.txtInteractiveCmd = typed;
    window.Accept();
    EXPECT_EQ(gInterp.ProgLines[2], "G00 X0.5");
    EXPECT_EQ(Counter(kX), 1000);
    // Y2.5 lies beyond the cut. A decoder given the whole text would have met the Y word, so a Y
    // counter still at 0 shows that it got the shortened block.
    EXPECT_EQ(Counter(kY), 0);
    EXPECT_EQ(screen.editor.Text(), "G00 X0\r\n" + typed + "\r\n");
}

TEST_F(InteractiveCommandTest, AnEmptyOrBlankBlockClosesTheWindowAndAddsNothing) {
    // Both passes share one program, so the line count of 1 in the second also shows that the
    // first left nothing behind.
    for (const std::string typed : {"", "   "}) {
        InteractiveCommandWindow window;
        window.Load();
        window.txtInteractiveCmd = typed;
        window.Accept();
        EXPECT_TRUE(window.CloseRequested());
        EXPECT_EQ(gInterp.InteractiveCommand, 0);
        EXPECT_EQ(gInterp.ProgLineCount, 1);
        EXPECT_EQ(screen.editor.Text(), "G00 X0\r\n");
        EXPECT_EQ(gInterp.ProgSaved, -1);
        EXPECT_TRUE(board.Commands().empty());
    }
}

TEST_F(InteractiveCommandTest, TheRunMenuShowsTheWindowUntilItIsClosed) {
    screen.interactiveCommand.Script({{InteractiveAct::Type, "G00 Y1"},
                                      {InteractiveAct::Accept},
                                      {InteractiveAct::Type, "G00 Y0.5"},
                                      {InteractiveAct::Accept},
                                      {InteractiveAct::CloseBox}});
    mnuRunInterCmd_Click();
    // No act is left over, so the window stayed open through both Accepts until the close box.
    EXPECT_EQ(screen.interactiveCommand.PendingActs(), 0u);
    // Y0.5 is an absolute position: at 2000 steps an inch the axis goes to 2000, then back to
    // 1000. Added up, the two blocks would have given 3000.
    EXPECT_EQ(Counter(kY), 1000);
    EXPECT_EQ(gInterp.ProgLineCount, 3);
    EXPECT_EQ(gInterp.InteractiveCommand, 0);
}

TEST_F(InteractiveCommandTest, CancelWhileATypedBlockWaitsForAnInputEndsTheWait) {
    // M97 waits for input 3, which never comes; the operator cancels the
    // window meanwhile.
    clock.OnPump([&] {
        // Cancels from inside the wait, once the inputs have been read four times. The check on
        // open keeps the pump from touching a window that is not up.
        if (Sent("S").size() == 4 && screen.interactiveCommand.open) screen.interactiveCommand.open->Cancel();
    });
    // The script has no closing act, so the Cancel from the pump is what closes the window.
    screen.interactiveCommand.Script({{InteractiveAct::Type, "M97 I3"}, {InteractiveAct::Accept}});
    mnuRunInterCmd_Click();
    // Still four reads: the wait asked for the inputs no more after the Cancel.
    EXPECT_EQ(Sent("S").size(), 4u);
    ASSERT_EQ(screen.interactiveCommand.closedAsShown.size(), 1u);
    EXPECT_TRUE(screen.interactiveCommand.closedAsShown[0].CloseRequested());
    EXPECT_EQ(gInterp.InteractiveCommand, 0);
    EXPECT_TRUE(dialogs.Messages().empty());
}

}  // namespace
}  // namespace qv::test
