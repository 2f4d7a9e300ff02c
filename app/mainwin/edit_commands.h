#pragma once
// The Edit menu's clipboard commands; they come with the editor's commands
// and until then do nothing.

namespace qv {

void mnuEditCut_Click();
void mnuEditCopy_Click();
void mnuEditPaste_Click();

}  // namespace qv
