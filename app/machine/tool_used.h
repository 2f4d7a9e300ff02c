#pragma once
// The tools the loaded program names in its "{TOOL}" meta-command lines.

namespace qv {

// Forgets them all (tools 1 to 99; tool 0 is left alone): another program
// is coming, or none.
void ClearToolUsedFlags();

}  // namespace qv
