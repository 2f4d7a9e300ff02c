/*
 * Drives the find and replace commands the way their window does: a test writes the texts and
 * options into gMainWin.FindReplace, calls a click handler, then reads the outcome from the
 * editor, the status bar and the recorded message boxes. The fixture loads three short lines and
 * opens the Find window before each test. The selection and the search text carry over between
 * calls inside a test, so the order of calls decides where the next search starts. Expected
 * positions are character offsets from the start of the text.
 */
#include "app/mainwin/find_replace.h"

#include <string>

#include "app/display/status_bar.h"
#include "app/interp/state.h"
#include "app/mainwin/state.h"
#include "tests/interp/interp_fixture.h"

namespace qv::test {
namespace {

class FindReplace : public InterpTest {
protected:
    // The lines start at offsets 0, 9 and 20, because each CR LF counts as two characters; the
    // matches at 4, 13 and 24 follow from that. X10, x1 and X1 differ only in case or by one more
    // digit. Changing this text shifts the numbers in the tests that do not load their own.
    void SetUp() override {
        screen_.editor.SetText("G01 X10\r\nG01 x1 Y2\r\nG00 X1\r\n");
        mnuEditFind_Click();
    }
    // Fills in the text, sets the check box to -1 or 0 and presses Find Next. The search begins
    // wherever the previous call or Select left the editor.
    void Search(const std::string& what, bool wholeWord = false) {
        gMainWin.FindReplace.txtFindWhat = what;
        gMainWin.FindReplace.chkWholeWord = wholeWord ? -1 : 0;
        cmdFindNext_Click();
    }
    TextEditor& editor_ = screen_.editor;
};

TEST_F(FindReplace, FindNextIgnoresCaseAndHonoursWholeWords) {
    Search("x1", true);  // not inside X10
    EXPECT_EQ(editor_.SelStart(), 13);
    EXPECT_EQ(editor_.SelText(), "x1");
    EXPECT_EQ(StatusText(2), "Line #: 2");
    // The selection stands on the match at 13, so the repeated search must move on to the one at
    // 24 instead of finding the same text again.
    Search("x1", true);
    EXPECT_EQ(editor_.SelStart(), 24);
    EXPECT_EQ(editor_.SelText(), "X1");
    EXPECT_EQ(StatusText(2), "Line #: 3");
    editor_.Select(0, 0);
    Search("X1");  // without whole words X10 matches too
    EXPECT_EQ(editor_.SelStart(), 4);
    EXPECT_EQ(gMainWin.FindWhatText, "X1");
    EXPECT_TRUE(dialogs_.Messages().empty());
}

TEST_F(FindReplace, NotFoundOffersTheWrapOnlyOnce) {
    editor_.Select(0, 0);
    Search("Z9");  // from the start: no offer
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    EXPECT_EQ(dialogs_.Messages()[0].text, "Search Text not found.");
    EXPECT_EQ(dialogs_.Messages()[0].style, vbOKOnly);
    EXPECT_EQ(dialogs_.Messages()[0].title, "System Message");
    EXPECT_EQ(StatusText(2), "Line #: 0");

    dialogs_.Clear();
    editor_.Select(20, 0);
    // The caret is at the start of the third line, so there is text before it still to be searched
    // and a miss brings the offer. Yes searches again from the beginning; the second miss gets the
    // plain message, which keeps the question from coming back without end.
    dialogs_.Answer(vbYes);
    Search("Z9");
    ASSERT_EQ(dialogs_.Messages().size(), 2u);
    EXPECT_EQ(dialogs_.Messages()[0].text,
              "Search Text not found.  Would you like to continue the search from the beginning?");
    EXPECT_EQ(dialogs_.Messages()[0].style, vbYesNoCancel);
    EXPECT_EQ(dialogs_.Messages()[0].title, "Quarvik Pro");
    EXPECT_EQ(dialogs_.Messages()[1].text, "Search Text not found.");

    // Going on from the beginning finds a match before the caret.
    dialogs_.Clear();
    editor_.Select(20, 0);
    dialogs_.Answer(vbYes);
    // Behind offset 20 there is only G00, so the single box is the offer, and Yes leads to the
    // match at 0.
    Search("G01");
    EXPECT_EQ(editor_.SelStart(), 0);
    EXPECT_EQ(dialogs_.Messages().size(), 1u);
}

TEST_F(FindReplace, EmptySearchTextDoesNothing) {
    editor_.Select(3, 2);
    const std::string text = editor_.Text();
    Search("");
    gMainWin.FindReplace.txtReplaceWith = "Q";
    cmdReplace_Click();
    cmdReplaceAll_Click();
    EXPECT_TRUE(dialogs_.Messages().empty());
    EXPECT_EQ(editor_.Text(), text);
    EXPECT_EQ(editor_.SelStart(), 3);
}

// The search has to go on behind the text just put in. Replacing X by XX in "X1 X2 X3" would
// otherwise meet its own X again; here three matches give "XX1 XX2 XX3" with the caret at 10,
// behind the last XX.
TEST_F(FindReplace, ReplaceAllNeverLoopsOnItsOwnOutput) {
    const struct {
        const char* text;
        const char* find;
        const char* replace;
        bool wholeWord;
        const char* result;
        int count;
        int caret;  // behind the last text put in
    } cases[] = {
        {"X1 X2 X3", "X", "XX", false, "XX1 XX2 XX3", 3, 10},
        {"G0 X", "x", "xX", false, "G0 xX", 1, 5},  // a match at the very end
        {"AAAA", "AA", "A", false, "AA", 2, 2},
        {"G01", "Z", "Y", false, "G01", 0, 0},
        {"G01 G010 g01\r\nG01", "g01", "G1", true, "G1 G010 G1\r\nG1", 3, 14},
        // A whole word is judged against the text put in before it.
        {"--", "-", "x", true, "x-", 1, 1},
        {"-- -", "-", "", true, " ", 3, 1},
        {"A-A", "-", "-", true, "A-A", 0, 0},
    };
    mnuEditReplace_Click();
    for (const auto& c : cases) {
        editor_.SetText(c.text);
        // Set before each case so that the last check shows both outcomes: a replacement clears it
        // to 0, a search without a match leaves it at 1.
        gInterp.ProgramTested = 1;
        dialogs_.Clear();
        gMainWin.FindReplace.txtFindWhat = c.find;
        gMainWin.FindReplace.txtReplaceWith = c.replace;
        gMainWin.FindReplace.chkWholeWord = c.wholeWord ? -1 : 0;
        // For "--" with whole words the first dash becomes x, and the second then stands behind a
        // word character and is kept: "x-", one replacement. With an empty replacement nothing
        // stands before the second dash, so all three dashes of "-- -" go and the blank remains.
        cmdReplaceAll_Click();
        EXPECT_EQ(editor_.Text(), c.result) << c.text;
        EXPECT_EQ(editor_.SelStart(), c.caret) << c.text;
        EXPECT_EQ(editor_.SelLength(), 0) << c.text;
        ASSERT_EQ(dialogs_.Messages().size(), 1u);
        EXPECT_EQ(dialogs_.Messages()[0].text, "Completed a total of " + std::to_string(c.count) + " replacements .");
        EXPECT_EQ(dialogs_.Messages()[0].style, vbOKCancel);
        EXPECT_EQ(gInterp.ProgramTested, c.count > 0 ? 0 : 1);
    }
}

// Replacing match by match made the editor move its whole text once per
// match: a large program froze the window for minutes. All replacements are
// one change of the editor, and one Undo takes them back together.
TEST_F(FindReplace, ReplaceAllIsOneChangeOfTheEditor) {
    std::string text;
    for (int i = 0; i < 500; ++i) text += "G01 X" + std::to_string(i) + "\r\n";
    editor_.SetText(text);
    mnuEditReplace_Click();
    gMainWin.FindReplace.txtFindWhat = "G01";
    gMainWin.FindReplace.txtReplaceWith = "G1";
    cmdReplaceAll_Click();
    EXPECT_EQ(dialogs_.Messages().back().text, "Completed a total of 500 replacements .");
    EXPECT_EQ(editor_.Text().substr(0, 12), "G1 X0\r\nG1 X1");
    editor_.Undo();
    EXPECT_EQ(editor_.Text(), text);
}

TEST_F(FindReplace, ReplaceThisOnlyOnAMatchingSelection) {
    mnuEditReplace_Click();
    gMainWin.FindReplace.txtFindWhat = "g01";
    gMainWin.FindReplace.txtReplaceWith = "G02";
    // Selects "G01" while the search text is "g01": the selection is compared without regard to
    // case.
    editor_.Select(0, 3);
    cmdReplace_Click();
    EXPECT_EQ(editor_.Text().substr(0, 8), "G02 X10\r");
    editor_.Select(4, 3);
    cmdReplace_Click();
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    EXPECT_EQ(dialogs_.Messages()[0].text, "The selected text does not match.  No replacement was made.");
    EXPECT_EQ(dialogs_.Messages()[0].style, vbExclamation);
    EXPECT_EQ(editor_.Text().substr(0, 8), "G02 X10\r");
    // Cancel keeps the texts; the next Replace shows the replacement again.
    cmdCancel_Click();
    EXPECT_EQ(gMainWin.FindReplace.Loaded, 0);
    EXPECT_EQ(screen_.findReplace.unloaded, 1);
    mnuEditReplace_Click();
    EXPECT_EQ(gMainWin.FindReplace.txtFindWhat, "g01");
    EXPECT_EQ(gMainWin.FindReplace.txtReplaceWith, "G02");
    EXPECT_EQ(gMainWin.FindReplace.ReplaceControlsEnabled, -1);
}

TEST_F(FindReplace, FindAgainStartsOneAfterTheCaretAndStopsAtTheEnd) {
    mnuEditFindAgain_Click();  // nothing searched yet
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    EXPECT_EQ(dialogs_.Messages()[0].text, "No text to search for.  You must use the FIND command first.");
    EXPECT_EQ(dialogs_.Messages()[0].style, vbInformation);

    dialogs_.Clear();
    // The blanks around the text must be dropped before the search: no G01 in the editor has a
    // blank in front of it, so an untrimmed text would find nothing.
    gMainWin.FindWhatText = " g01 ";
    editor_.Select(0, 0);
    mnuEditFindAgain_Click();  // skips the match at the caret
    EXPECT_EQ(editor_.SelStart(), 9);
    // Starts at 10, one behind the match at 9, and finds nothing more. Unlike Find Next it makes
    // no offer to wrap, and the selection stays where it was.
    mnuEditFindAgain_Click();
    EXPECT_EQ(editor_.SelStart(), 9);
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    EXPECT_EQ(dialogs_.Messages()[0].text, "Search Text not found.");
    editor_.Select(editor_.TextLength(), 0);
    mnuEditFindAgain_Click();
    EXPECT_EQ(dialogs_.Messages().size(), 2u);
}

}  // namespace
}  // namespace qv::test
