#include "app/wizards/wizard_number_text.h"

#include "app/vb/vb.h"

namespace qv {

bool NumberFromText(const std::string& text, double& value) {
    if (!vb::IsNumeric(text)) return false;
    std::string t = vb::Trim(text);
    std::string plain;
    for (char c : t)
        if (c != ',') plain.push_back(c);
    // A sign after the digits belongs in front of them.
    if (!plain.empty() && (plain.back() == '-' || plain.back() == '+')) {
        plain.insert(plain.begin(), plain.back());
        plain.pop_back();
    }
    const vb::Checked<double> read = vb::ValDouble(plain);
    if (!read.ok()) return false;
    value = read.value;
    return true;
}

}  // namespace qv
