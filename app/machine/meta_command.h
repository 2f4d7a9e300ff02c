#pragma once
// Meta-command lines at the head of a part program: "/*  " followed by a key
// in braces, a colon, two blanks and the value.
#include <string>

namespace qv {

// The program text with "/*  " + `metaText` + CR LF in place of the line
// above the first G or M line that carries the same key, or else after the
// last meta line above it (tool lines in ascending tool order), or at the
// first G or M line, or at the top. Text without a key in braces is
// returned unchanged.
std::string WithMetaCommand(const std::string& text, const std::string& metaText);

// The same on the text of the program editor CncDisp.
void WriteMetaCommand(const std::string& metaText);

}  // namespace qv
