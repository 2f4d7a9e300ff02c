#pragma once
// Subroutine calls (G25 and M17) and file chaining (G95).
#include <string>

namespace qv {

// G25: calls the subroutine whose label follows "#" in CurrentBlock: a label
// line of the program in the store, else a subroutine file of that name (the
// form #FILE.LABEL jumps to a label inside the file). A file call puts the
// caller's store aside until its M17.
void dosubcall();
// G95: replaces the program by the file named after "#" and runs it from its
// first line.
void ChainFile();
// Saves the caller's return line and modal values on SubStack; a sixth
// nested call is refused with a message, the run ends and false is returned.
bool PushSubContext();
// M17: returns from the newest call: the caller's store when the call loaded
// a file, then its return line and modal values. Without a call a message,
// and the run ends. The M-code executor calls this alone for M17.
void SubReturn();

// A fresh run of the program at `programPath`: no call is open and no file
// has been chained yet.
void StartCallsAndChains(const std::string& programPath);

// The file name a label names: blanks trimmed, the folder part given to
// `Folder`, the bare name up to the first character that cannot be in a file
// name (or, when `Ext` is given with its dot, up to the first dot), then "."
// and the extension unless the name kept its own.
std::string CleanSubFileName(std::string& Folder, const std::string& Name, const std::string& Ext);

}  // namespace qv
