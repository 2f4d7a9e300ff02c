#pragma once
// Text files as the program keeps them: bytes in Windows-1252 (kept as they are in
// std::string), lines ended by CR LF when written; CR LF, lone LF or lone CR end a
// line when read.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/paths.h"

namespace qv {

struct FileError {
    int number = 0;            // VB error number (53 file not found, 75 path/file access, 57 device I/O)
    std::string description;
};

// Reads every line; false and the error when the file cannot be read.
bool ReadTextLines(const std::string& path, std::vector<std::string>& lines, FileError* error = nullptr);
bool ReadTextFile(const std::string& path, std::string& bytes, FileError* error = nullptr);
// Splits bytes into lines by the reading rule above. A final line end adds no empty line.
std::vector<std::string> SplitLines(const std::string& bytes);
// The one rule for line ends, for files, the program store and the editor
// alike. LineEndAt: where the line that starts at `from` ends (its CR or LF,
// else the text's size). NextLineStart: where the next line begins after the
// line end at `end` (CR LF counts as one line end).
size_t LineEndAt(std::string_view text, size_t from);
size_t NextLineStart(std::string_view text, size_t end);
// The 0-based line of a position.
int32_t LineOfPosition(std::string_view text, int64_t position);

// Joins lines, each followed by CR LF.
std::string JoinLinesCrLf(const std::vector<std::string>& lines);

// The same text with every line end (CR LF, lone LF, lone CR) written as CR
// LF; a text without a final line end keeps none.
std::string WithCrLfLineEnds(const std::string& bytes);
// The same for text that is not needed afterwards: text whose lines all end
// in CR LF already (an editor's text, as a rule) is handed back as it is.
std::string WithCrLfLineEnds(std::string&& bytes);
// Whether every CR in the text is followed by LF and every LF preceded by CR.
bool HasOnlyCrLfLineEnds(std::string_view bytes);

// Appends lines (each followed by CR LF) to a log file opened with O_APPEND;
// NameCase::Exact appends to the file of exactly that name (made when there
// is none), never to one whose name differs in case.
bool AppendTextLines(const std::string& path, const std::vector<std::string>& lines,
                     FileError* error = nullptr, NameCase nameCase = NameCase::Any);

}  // namespace qv
