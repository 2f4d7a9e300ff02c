#pragma once
// A traced outline written as its pair of drawings: the wall points as POINT
// entities in the point file, the lines joining them in the line file.
#include <cstdint>
#include <string>
#include <vector>

#include "app/probe/probe_points.h"

namespace qv {

// The line file beside a point file: the file name up to its first ".DXF"
// (any case) followed by "_LINE.DXF"; a name without ".DXF" loses its last
// extension instead ("part.txt" gives "part_LINE.DXF"). Only the file name is
// looked at, never its folders, and the result always differs from it.
std::string LineFileNameFor(const std::string& pointFile);

// Before a trace moves: both names fit the system's limits (a name too long
// is refused at once, saying so); when the point file or its line file
// exists (its name found in any letter case), "File already exists!
// Overwrite?"; true when neither exists or the operator agrees, and both may
// then be written (each file and its folder writable); the error is shown
// when not.
bool OutlineFilesMayBeReplaced(const std::string& pointFile);

// The point file's name as a message gives it once written: as passed, its
// file name spelled as the file that was replaced (found in any letter
// case) is.
std::string OutlineFileShownAs(const std::string& pointFile);

// Writes both files from the recorded points 1 .. pointCount - 2 (the last
// has no successor), each moved out by half the probe's diameter towards the
// wall it touched. Both are written under temporary names of their own beside
// them and put in place (over the files their names reach in any letter
// case) only when both are whole: true then. After a failure (already
// shown by the writer) neither a temporary nor a half-written file is left,
// and a line file put in place before the point file failed gets its old
// text back.
bool WriteOutlineFiles(const std::string& pointFile, const std::vector<ProbePoint>& points, int32_t pointCount);

}  // namespace qv
