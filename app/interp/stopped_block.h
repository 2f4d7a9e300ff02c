#pragma once
// After a stop the decoder is put back to the block whose move the tool
// stands on: with continuous contouring it has read blocks ahead of the tool
// into the board's buffer, and every later reader (a typed block, Move To
// Point's units, Run From Line, a fresh run's units, the labels, the editor's
// line, the drawing, Continue) must see the tool's block, not those. Continue
// then finishes that block from where the tool stands, in its own mode and
// feed, and the run goes on from the block after it.
#include <memory>

#include "app/link/block_place.h"
#include "app/link/last_move.h"

namespace qv {

// The decoder back at `place`: its units first (every length converted back
// through the one conversion), then its place, offsets and feed label.
void PutBackBlockPlace(const BlockPlace& place);

// A run has stopped: when it stopped inside a contour, the decoder, its
// store (the run's own program, when a subroutine or chained file was read
// ahead), the move targets, the drawing (Both mode) and the labels are put
// back to the block whose move the tool stands on. After a move given up on
// the block's words and the targets are where the board last reported the
// tool, as the loss left them. Returns the place put back; none when there
// is none to put back.
std::shared_ptr<const BlockPlace> PutBackTheToolsBlock();

// FindStoppedBlock, in the units the block was read in: when they are not
// the units now (a change of units typed since the stop), the units change
// back first, and the noted moves and the tool's position with them.
StoppedBlock FindStoppedBlockInItsUnits();

// Puts the decoder back to the stopped block (when the decoder read ahead of
// it or stopped inside it), then makes the moves that finish it, each on its
// own and watched to its end (first the board's own arc on from the tool,
// where the board was cutting the block's arc), and puts the decoder at the
// place the run goes on after (the last block carried out in full, or the
// place before a hole cycle's block that runs again in full). A stop, a limit or a lost
// board during them ends them as it ends a run's move, with the decoder at
// the stopped block. `stopped` is to be found in the block's units
// (FindStoppedBlockInItsUnits).
void FinishStoppedBlock(const StoppedBlock& stopped);

}  // namespace qv
