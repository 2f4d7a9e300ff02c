#pragma once
// Ending a run from anywhere in the interpreter.

namespace qv {

// A program run or a typed block is in progress: moves may go out.
bool RunInProgress();

// Ends the run: in machine mode switches every output off (while the run
// still counts as running, so the outputs' off delays are waited); then
// clears the run flag, SpecialMoveMode and the rotary scale, and sends the
// machine parameters to the controller again. The loops that run blocks leave
// at their next test of the flag.
void StopRun();

}  // namespace qv
