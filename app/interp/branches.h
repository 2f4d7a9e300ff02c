#pragma once
// Jumps within a part program: G27 to a label, G26 when a condition holds
// (a controller input, or a number written between "G26" and the label).

namespace qv {

// Jumps to the label after "#" in CurrentBlock: the run goes on after the
// label's line. Without "#" or without such a label a message, and the run ends.
void DoBranch();

// G26. Returns a run-time error, 0 when none.
int ConditionalBranch();

}  // namespace qv
