#pragma once
// diag.log, the motor speed test's narrative in the program folder: emptied
// when a test begins, one text appended per call (the file opened and closed
// again each time, so it is complete whenever the program ends), and echoed
// into the diagnostics window's message box.
#include <string>

namespace qv {

struct FileError;

std::string DiagLogPath();
// Appends `text` + CR LF to diag.log and CR LF + `text` to the message box.
// False with `error` when the file could not be written (the message box
// still gets the text).
bool DiagLog(const std::string& text, FileError* error = nullptr);

}  // namespace qv
