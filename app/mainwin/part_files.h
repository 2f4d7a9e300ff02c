#pragma once
// Part-program files: Save As, the name the window shows, and the automatic
// load of a file named from outside.
#include <string>

namespace qv {

enum class SaveAsResult { Written, NothingToWrite, Cancelled };
// File > Save As: asks for a name in the program folder's "CNC" folder and
// writes the editor's text there (lines ended by CR LF, through a temporary
// file, so a failed write leaves the old file whole). Over an existing file
// it asks its own question, the only one: the dialog asks none. An empty
// editor writes nothing; no name, a refused overwrite or a failed write is
// Cancelled.
SaveAsResult mnuFileSaveAs_Click();

// Loads a part program named from outside (the command line, a hand-over, a
// drop) into the editor and the program store, puts it first in the recent
// files and shows its name; its folder is where a chain or a subroutine
// call looks for files, as after Open. Asks nothing: the callers ask the save
// question. A file the loader refuses leaves the program and its name as
// they were (false).
bool QV_AutoLoad(const std::string& path);

}  // namespace qv
