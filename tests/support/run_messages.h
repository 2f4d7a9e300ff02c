#pragma once
// The texts of the boxes the run commands show (Auto Run, Continue, Retract
// Last Move), as the tests expect them, whole.
#include <string>

namespace qv::test {

inline const std::string kNotAtStart = "Tool not at start. Auto return to start?";
inline const std::string kUntested = "Untested part program should be tested before machining!\rMachine anyway?";
inline const std::string kNoLinesLeft = "No Lines left to execute.";
inline const std::string kUnableToRetract = "Unable to retract last move, XYZA coordinates = 0";

}  // namespace qv::test
