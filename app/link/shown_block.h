#pragma once
// While the machine waits for the operator inside a contour, whose blocks the
// decoder has read ahead of the tool into the board's buffer (the pause
// window, the rest of a contour cut in single steps, a stop's box), the
// window shows the block whose move the tool stands on, as it does once a
// stop is complete: the Line #, the highlighted line, the modal labels, the
// read-out's units and, in Both mode, the drawn path, the tool marker and the
// Z ruler. The decoder keeps its place; as the run goes on, the window shows
// the run's own block again.

namespace qv {

// The pause window opens over a run: the window shows the tool's block when
// the run waits inside a contour.
void ShowToolsBlock();

// A stop's box opens while a contour is watched (the run may have been
// stopped already): the window shows the tool's block, which the stop puts
// the decoder back to once the box is closed.
void ShowToolsBlockAtStop();

// The pause window has closed. The run goes on: stepped inside a contour's
// watch the window follows the tool (FollowToolsBlock) to the contour's end;
// else it shows the run's own block again. A stopped run is left to the
// stop, which puts the decoder back to the tool's block: until then the
// window goes on showing that block, in its units (EndShowingToolsBlock).
void GoOnFromWait();

// The watch of a contour has read the counters: in single steps, the window
// shows the block the tool has got to.
void FollowToolsBlock();

// The watch of a contour has ended: the window shows the run's own block
// again while the run goes on (a stopped run is left to the stop, as above).
void ContourWatchEnded();

// The run has ended, a stopped one with the decoder put back to the tool's
// block: what the window shows is the decoder's own block.
void EndShowingToolsBlock();

}  // namespace qv
