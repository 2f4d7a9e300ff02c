#pragma once
// The HP-GL plot file rewritten for the converter: pen selection by tool
// diameter (TC) becomes a pen number of the tool table (SP), and a point
// (PP;) becomes a pen-down at the pen's position and a pen-up. Everything
// else passes through, one record (up to a comma or a line end) a line; a
// label's text passes whole, its commas included.
#include <cstdint>
#include <string>

namespace qv {

inline constexpr const char* kPreprocessTitle = "Preprocess .PLT File";
// A record longer than this is no plot file's.
inline constexpr size_t kLongestPltRecord = 1048576;

// The pen as the records so far leave it, followed as the converter moves
// it; -999 (or below) is no position. `relative` is the plot's mode since
// its last PA, PR, IN or DF. An instruction whose ";" comes in a later
// record (the records split at commas) is carried here until it is
// complete. A label's text (after LB, up to the terminator DT set) is no
// instruction, and may run on over records.
struct PltPen {
    float x = -999, y = -999;
    bool relative = false;
    std::string carried;
    bool inLabel = false;
    char terminator = '\x03';
};

// Rewrites `InFile` into the work file `OutFile` (WriteWorkFile: its exact
// name, never `InFile` or another file of the operator's; through a
// temporary file, so a failure leaves no partial work file). -1 when every record was written; 0 after an
// error, which it shows itself.
int16_t PreprocessPlt(const std::string& InFile, const std::string& OutFile);

// One record rewritten; the pen follows its PU, PD, PA, PR, IN, DF, AA and
// AR instructions in either case.
std::string ProcessPltRecord(const std::string& Record, PltPen& pen);

// The pen position from a command's text (mnemonic up to its ";"): the
// last complete pair of the numbers the converter reads (signed decimals,
// up to the first character that is no separator and no part of a number);
// a number without its pair moves nothing.
void ReadPltXY(const std::string& Text, float& PenX, float& PenY);

}  // namespace qv
