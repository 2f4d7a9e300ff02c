#pragma once
// The Help menu's contents; the help files come later and until then it
// does nothing.

namespace qv {

void mnuHelpContents_Click();

}  // namespace qv
