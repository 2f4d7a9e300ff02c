#pragma once
// File names outside ASCII come from the file system in UTF-8, not in
// Windows-1252 as the program's text does (IsUtf8Text).
#include <string>

#include "platform/utf8_names.h"

namespace qv::vb {

// UCase for a file name: a UTF-8 name has its ASCII letters upper-cased and
// keeps its other characters as they are (UCase would break them).
std::string UCaseFileName(const std::string& s);

}  // namespace qv::vb
