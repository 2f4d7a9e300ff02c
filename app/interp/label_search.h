#pragma once
// Finding a label line ("#" and a name at the start of a line) in the store.

namespace qv {

// JumpLine = the first line whose text, case ignored, begins with JumpLabel;
// ProgLineCount + 1 when none does. Events are pumped after every line that
// does not match.
void FindLabel();

}  // namespace qv
