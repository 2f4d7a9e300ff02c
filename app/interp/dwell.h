#pragma once
// The dwell of a block (G04, and the cycles' dwell at the bottom).
#include <string>

namespace qv {

// Waits the seconds after the block's D letter (or F without a D), counting
// them in the status bar, until they have passed or the run is stopped. Only
// 0.01 to 999 seconds are waited; without D and F nothing happens.
void DwellCommand(const std::string& Block);

}  // namespace qv
