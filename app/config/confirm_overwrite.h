#pragma once
// The question before a Save As writes over an existing file.
#include <cstdint>
#include <string>

namespace qv {

// 1 write, 2 do not write: asks "File already exists! Overwrite?" when a
// file of that path exists; a new file is written without asking.
int16_t ConfirmOverwrite(const std::string& path);

}  // namespace qv
