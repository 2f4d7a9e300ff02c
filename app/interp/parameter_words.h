#pragma once
// The parameter words of the block being executed.

namespace qv {

// Reads the I, J, K, Q, R, D, F, V, A, X, Y and Z words of gInterp.CurrentBlock
// into the block words and their presence flags. Axis words stay modal and
// follow incremental mode; the feed is converted for the controller and shown
// in the feed label. A failure is reported to the common error routine and
// leaves the words not yet read as they were; the result is then false.
bool ReadVars();

// The number written after `letter` in gInterp.CurrentBlock, read as ReadVars
// reads an axis word but without the last position incremental mode adds.
// False when the block has no such word or its number is beyond any range.
bool WrittenWordValue(char letter, float& value);

}  // namespace qv
