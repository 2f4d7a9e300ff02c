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

// Runs the program from the line after `lineBefore` (the line chosen in Run
// From Line), without the start prompts. Only once the run really starts
// (its working copy saved, the board's position confirmed) does it take that
// line and leave the stopped run: a run refused on its way leaves Continue
// going on from where that run stopped.
void RunProgramFromLine(int32_t lineBefore);

// The run log's block of a run that the program's end cut short (a signal,
// the display gone): the run leaves it open, so that the end can note there
// where it kept unsaved text, and it is closed here, its footer written with
// the run counted as stopped. Nothing when no block is open.
void CloseRunLogAtTheEnd();

// A run whose loops will never return (the display went away under it): the
// operator's program is put back as the run's end puts it back (the working
// copy's text in the editor in place of the line window, the program's own
// file and saved flag), so that the end can keep its unsaved text. Nothing
// when no run holds it.
void PutBackTheRunsProgram();

}  // namespace qv
