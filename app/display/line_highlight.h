#pragma once
// The editor during a run: instead of the program it shows an eight-line
// window around the line being executed, that line selected in magenta.

#include <cstdint>

#include "app/interp/state.h"

namespace qv {

// Shifts the lines already run up the window, puts the current line
// (ProgLines at CurLine) at position 4 (3 from a 12-point font on) with the
// lines that follow below it, and shows the window in the editor with the
// current line selected.
void HighLightLine();

// The window around line `line` of `lines` (a store's lines 1..count), that
// line selected, the lines before and after it around it: the line of a
// block the decoder has gone on from. The window the run keeps stays as it
// is, for ShowRunsLineWindow to show again.
void ShowLineWindowAround(const ProgramLines& lines, int32_t count, int32_t line);
// The run's own window again, as HighLightLine last showed it.
void ShowRunsLineWindow();

// The run's progress bar: one step on per line while a main program runs.
void AdvanceProgressBar();
// The progress bar at its end.
void FillProgressBar();

}  // namespace qv
