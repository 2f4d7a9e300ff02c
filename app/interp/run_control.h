#pragma once
// Ending a run from anywhere in the interpreter.

namespace qv {

// Ends the run: clears the run flag and restores the rotary scale. The loops
// that run blocks leave at their next test of the flag.
void StopRun();

}  // namespace qv
