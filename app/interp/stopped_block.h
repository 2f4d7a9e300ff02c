#pragma once
// Continue after a stop: the block whose move the tool stands on is finished
// from where the tool stands, in that block's own mode and feed, and the run
// is then to go on from the block after it, in the modes the decoder was in
// once it had read that block (not those of the blocks it read ahead).
#include "app/link/last_move.h"

namespace qv {

// Puts the decoder back to where it stood after reading the stopped block
// (when the decoder read ahead of it or stopped inside it), then makes the
// moves that finish it, each on its own and watched to its end. A stop, a
// limit or a lost board during them ends them as it ends a run's move.
void FinishStoppedBlock(const StoppedBlock& stopped);

}  // namespace qv
