#pragma once
// The program store: the part program in memory as lines 1..ProgLineCount of
// gInterp.ProgLines, and the editor's text saved under the program's name.
#include <cstdint>

namespace qv {

// Empties the store (bound 10) and resets what a new program starts with:
// `edited` and ProgramTested, RunFirstMove cleared, absolute coordinates,
// arc centres mode 1, no title; the program counts as saved.
void ClearProgram(int16_t& edited, int32_t& bound);

// Writes the editor's text to CncFilePath and takes the file's name as the
// program's title. False, after the common error routine has reported it,
// when the file could not be written.
bool Save2(int16_t reload);

}  // namespace qv
