#pragma once
// Whether the program in memory has a name of the operator's own, read from
// its title and the main window's file-name caption. Every question of "is
// the program untitled" asks one of these two.

namespace qv {

// The program has no name of the operator's own: no file-name caption, or a
// title "", "<UNTITLED>", "AUTORUN.TMP" or "UNTITLED.TMP" (the run's working
// copies).
bool ProgramUntitled();

// The narrower "no name" of the exit's and New's save questions: no title
// at all, or no file-name caption. The New state (title "UNTITLED.TMP",
// caption "<UNTITLED>") has both, so a program saved under that name is not
// asked about again.
bool ProgramHasNoTitleOrCaption();

}  // namespace qv
