#pragma once
// The find and replace window frmFindReplace and the Edit menu's Find, Find
// Again and Replace. Every search ignores letter case; the window's state
// is gMainWin.FindReplace, the last texts gMainWin.FindWhatText and
// ReplaceWithText.
namespace qv {

// Edit > Find: the window, loaded as it was if it still is.
void mnuEditFind_Click();
// Edit > Replace: the window with "Allow Replace" ticked and the last
// replacement in its box.
void mnuEditReplace_Click();
// Edit > Find Again (F3): the last search text from one character after the
// caret, without wrapping round.
void mnuEditFindAgain_Click();

void FindReplace_Load();
void chkReplace_Click();
// Find Next: from the end of the selection; once per click it offers to go
// on from the beginning. An empty search text does nothing.
void cmdFindNext_Click();
// Replace This: the selection, when it is the search text.
void cmdReplace_Click();
// Replace All: every match from the start, each searched for behind the
// last replacement, so a replacement holding the search text never loops.
void cmdReplaceAll_Click();
void cmdCancel_Click();

}  // namespace qv
