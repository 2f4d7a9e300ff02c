#pragma once
// The older cards behind their device "VXKEN   ": a command is one line
// written, a reply one line read, each recorded by the tap.
#include <string>

namespace qv {

// Writes the command as one line; a failed write is not reported.
void CardWriteLine(const std::string& command);
// Reads one reply line: 0, or the device's error number (nothing is recorded
// then and the line is not a reply).
int CardReadLine(std::string& line);

}  // namespace qv
