#pragma once
// In Both mode the tool path is drawn as the decoder reads each block, and
// with continuous contouring the decoder reads ahead of the tool: the drawing
// as it stood when the board's contour buffer opened is kept, with the moves
// drawn since, so that a stopped run can show the path drawn up to the block
// whose move the tool stands on, and no move read ahead of it as cut.
#include <cstddef>

#include "app/display/state.h"

namespace qv {

// A contour buffer opened during a run in Both mode: the work area's and
// the ruler's drawing, the pen and the ruler's marker are kept, and the
// moves drawn from now on are noted.
void KeepPathAtContourStart();

// The moves noted since the drawing was kept (0 when none is kept).
size_t KeptPathMoves();

// The tool path drew a move: noted while a drawing is kept.
void NoteDrawnMove(const DrawnMove& move);

// The kept drawing back, and the first `moves` of the moves drawn since
// drawn again over it; the tool marker and the ruler's marker where that
// drawing leaves them. Nothing when no drawing is kept.
void DrawKeptPathUpTo(size_t moves);

// The same without forgetting the moves after the first `moves`: the window
// shows the path up to the tool's block while the machine waits, and all of
// it again (KeptPathMoves()) as the run goes on.
void ShowKeptPathUpTo(size_t moves);

// The contour's moves are forgotten: so is the kept drawing.
void ForgetKeptPath();

}  // namespace qv
