#pragma once
// The question at the end of a pocket-centre search: reset the X and Y
// counters at the centre, or log the centre into the part program.
#include <cstdint>
#include <string>

namespace qv {

// Shows `text` in the Yes/No dialog with the buttons "Reset" and "Log" under
// `caption`. "Log" appends CR LF and `logLine` to the program editor's text.
// Returns the answer: 6 Reset, 7 Log (the line is in), anything else when
// the dialog was closed otherwise. Single-step mode stays as it was.
int16_t AskResetOrLog(const std::string& caption, const std::string& text, const std::string& logLine);

}  // namespace qv
