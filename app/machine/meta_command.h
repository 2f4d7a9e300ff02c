#pragma once
// Meta-command lines at the head of a part program: "/*  " followed by a key
// in braces, a colon, two blanks and the value.
#include <cstdint>
#include <string>

namespace qv {

// The program text with "/*  " + `metaText` + CR LF in place of the line
// above the first G or M line that carries the same key, or else after the
// last meta line above it (tool lines in ascending tool order), or at the
// first G or M line, or at the top. Text without a key in braces is
// returned unchanged. CR and LF inside `metaText` are dropped: one meta
// line never becomes two program lines.
std::string WithMetaCommand(const std::string& text, const std::string& metaText);

// The program text without its tool lines ("/" lines holding "{TOOL}:  #").
std::string WithoutToolMetaLines(const std::string& text);

// The tool line's meta text of a tool of the table:
// "{TOOL}:  #" + number + ", " + name + ", DIAMETER = " + diameter.
std::string ToolMetaText(int16_t tool);

// The same on the text of the program editor CncDisp; the editor is written
// only when the text changes.
void WriteMetaCommand(const std::string& metaText);
void RemoveToolMetaLines();

}  // namespace qv
