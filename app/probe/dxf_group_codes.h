#pragma once
// The lines of an ASCII DXF file as the probe's drawings write them: each
// group is its code right-aligned in three characters, then its value.
#include <string>
#include <vector>

namespace qv {

// "  0", " 10", "100".
std::string DxfGroupCode(int code);
// Appends the two lines of one group.
void AddDxfGroup(std::vector<std::string>& lines, int code, const std::string& value);
// A coordinate: the single value rounded to six decimals in the general form
// of a single (7 significant digits, "5E-05" below 0.0001), always with a
// point, whatever the regional settings say: drawing programs read nothing else.
std::string DxfCoordinate(float value);

}  // namespace qv
