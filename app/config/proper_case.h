#pragma once
#include <string>

namespace qv {

// Capitalised text (tool names are kept in capitals) turned into "Proper Case",
// keeping a few abbreviations, roman numerals, name prefixes and state codes in
// capitals. Letters are only ever lowered.
std::string ProperCase(const std::string& text);

}  // namespace qv
