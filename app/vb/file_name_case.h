#pragma once
// File names outside ASCII come from the file system in UTF-8, not in
// Windows-1252 as the program's text does.
#include <string>
#include <string_view>

namespace qv::vb {

// The bytes hold non-ASCII characters and read whole as UTF-8.
bool IsUtf8Text(std::string_view s);
// UCase for a file name: a UTF-8 name has its ASCII letters upper-cased and
// keeps its other characters as they are (UCase would break them).
std::string UCaseFileName(const std::string& s);

}  // namespace qv::vb
