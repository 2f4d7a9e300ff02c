#pragma once
// The Edit menu's commands on the program editor (enabled in edit mode):
// Undo, Cut, Copy, Paste, Delete and the font steps. Find and Replace are
// in find_replace.h. Each edit marks the program untested, as typing does.
namespace qv {

void mnuEditUndo_Click();
void mnuEditCut_Click();
void mnuEditCopy_Click();
void mnuEditPaste_Click();
void mnuEditDelete_Click();
// 1.5 points up or down; Enlarge stops at 16 or more, Reduce at 8.25 or
// less. The size is the setup's "cnc display font size".
void mnuEditEnlargeFont_Click();
void mnuEditReduceFont_Click();

}  // namespace qv
