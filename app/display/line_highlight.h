#pragma once
// The editor during a run: instead of the program it shows an eight-line
// window around the line being executed, that line selected in magenta.

namespace qv {

// Shifts the lines already run up the window, puts the current line
// (ProgLines at CurLine) at position 4 (3 from a 12-point font on) with the
// lines that follow below it, and shows the window in the editor with the
// current line selected.
void HighLightLine();

// The run's progress bar: one step on per line while a main program runs.
void AdvanceProgressBar();
// The progress bar at its end.
void FillProgressBar();

}  // namespace qv
