/*
 * Formats DXF groups as text lines in memory; AddDxfGroup pads the code but stores the value
 * unchanged, so coordinates need DxfCoordinate first.
 */
#include "app/probe/dxf_group_codes.h"

#include "app/vb/vb.h"

namespace qv {

std::string DxfGroupCode(int code) {
    std::string text = std::to_string(code);
    // Without the size test, the unsigned subtraction would wrap for a code of four or more
    // characters.
    if (text.size() < 3) text.insert(0, 3 - text.size(), ' ');
    return text;
}

void AddDxfGroup(std::vector<std::string>& lines, int code, const std::string& value) {
    lines.push_back(DxfGroupCode(code));
    lines.push_back(value);
}

std::string DxfCoordinate(float value) {
    // A value that rounds to nothing is "0", not "-0".
    const float rounded = static_cast<float>(vb::Round(value, 6));
    return vb::PlainNumber(rounded == 0 ? 0.0f : rounded);
}

}  // namespace qv
