#pragma once
// The texts of the boxes the run commands show (Auto Run, Continue, Retract
// Last Move), as the tests expect them, whole.
#include <string>

namespace qv::test {

inline const std::string kNotAtStart = "Tool not at start. Auto return to start?";
inline const std::string kUntested = "Untested part program should be tested before machining!\rMachine anyway?";
inline const std::string kNoLinesLeft = "No Lines left to execute.";
inline const std::string kUnableToRetract = "Unable to retract last move, XYZA coordinates = 0";
inline const std::string kOffThePath =
    "The tool no longer stands on the path the run stopped on: Continue cannot tell which block to go on "
    "from. Nothing was moved. Start the program again with Auto Run or Step.";
inline const std::string kInCycle =
    "The tool stands inside a canned cycle: Continue cannot finish a cycle from part of the way through. "
    "Nothing was moved. Start the program again with Auto Run or Step.";

}  // namespace qv::test
