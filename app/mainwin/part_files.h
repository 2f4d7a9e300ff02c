#pragma once
// The questions around writing part-program files.
#include <cstdint>
#include <string>

namespace qv {

// 1 write, 2 do not write: asks before an existing file is overwritten.
int16_t ConfirmOverwrite(const std::string& path);

}  // namespace qv
