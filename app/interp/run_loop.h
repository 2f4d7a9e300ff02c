#pragma once
// The run loop: the program store executed line by line through the block
// decoder, with the start checks of a run, the repeat word, single steps, the
// time per tool, the end of the run and its report.
#include <cstdint>

namespace qv {

// Runs the program. Resume 0 starts at line 1 with the start checks (empty
// store, return to start, untested program, spindle); non-zero goes on at
// the line after CurLine. Resume is set back to 0. The caller (a run
// command) has set ProgramRunning, the run's start time and statistics.
void RunProgram(int16_t& Resume);

}  // namespace qv
