#pragma once
// The S word of a block in machine mode: the speed of a serial spindle drive
// or of the axis-4 spindle.
#include <string>

namespace qv {

class BlockLetters;

// Applies the block's S value (read up to the next letter). Returns a
// run-time error, 0 when none.
int SpindleWord(const std::string& block, const BlockLetters& letters);

}  // namespace qv
