#pragma once
// Entries of a text file read the way the setup and pointer files have always
// been read: separated by commas and line ends, blanks before an entry skipped,
// an entry that begins with a double quote running to the next double quote.
#include <string>
#include <vector>

namespace qv {

std::vector<std::string> SplitInputEntries(const std::string& bytes);

}  // namespace qv
