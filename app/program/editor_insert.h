#pragma once
// Putting a generated block of program text into the program editor.
#include <string>

namespace qv {

// Inserts `block` into the editor at the caret: before a selection, which is
// not replaced but stays behind the block. No line end goes before the block;
// one CR LF goes after it when it has none of its own, so that its last line
// does not run into the line that followed the caret. An empty block changes
// nothing. The insertion is an edit like typing (the editor's change handling
// sees it, and Undo takes it back).
void InsertBlockAtCaret(const std::string& block);

}  // namespace qv
