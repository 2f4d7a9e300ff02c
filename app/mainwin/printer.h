#pragma once
// Whether the program can print.
#include <cstdint>

namespace qv {

// -1 when the default printer can be read, 0 when no printer is installed.
int16_t IsPrinterInstalled();

}  // namespace qv
