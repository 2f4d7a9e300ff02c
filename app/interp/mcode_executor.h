#pragma once
// The M code of the block being decoded: program stops, the end of the
// program, spindle, outputs, tool change, return to start, limit seeking,
// the operator's jog, raw controller commands, waiting for an input and
// starting the program again.
#include <string>

namespace qv {

// Carries out gInterp.MCode for gInterp.CurrentBlock. Whether the code ended
// the run shows in ProgramRunning, which the run loop reads before its next
// line. Codes it does not know only bring the output buttons up to date.
void ExecuteMCode();

// What is wrong with the block's M word: "" when the letter M is followed
// by a number (a sign and digits, blanks before them allowed), else the
// message for the operator. A bare «M» or «MX» names no M code; read as a
// number it would be M00.
std::string MWordError(const std::string& block);

}  // namespace qv
