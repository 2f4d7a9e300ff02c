#pragma once
// What Retract Last Move takes the tool back along: the move from the
// previous block's words (LastXParam ..) to the block's own; after a run
// stopped inside a buffered contour, which the decoder reads ahead of the
// tool, the move of that contour the tool stands on; and nothing once a
// return to start or a limit seek has moved the tool.
#include <cstdint>

namespace qv {

// Where the retract goes, in program coordinates: the start of the block of
// the last move. False when there is none to go back along (a return to
// start or a limit seek moved the tool since, or the tool stands on no move
// of the contour its run stopped in: it was moved off it, or the contour
// crosses itself there).
bool LastMoveStart(float& x, float& y, float& z, float& a);

// A return to start or a limit seek moves the tool: until the next block's
// words are read there is no last move.
void ForgetLastMove();

// The contour buffer's side. A buffer opens, or the run moves the tool
// otherwise than along its contour: the moves noted so far are forgotten.
void ForgetContourMoves();
// A move goes into the open buffer: its steps (motor order X, Z, Y, A) end
// at the buffer's pending position, and its block starts from the previous
// block's words.
void NoteContourMove(int32_t x, int32_t z, int32_t y, int32_t a);
// The watch of a closed buffer read the counters (fields 1 to 4, X, Z, Y, A):
// the move the tool is on, from the one it was on last.
void FollowContour(const int32_t* counters);

}  // namespace qv
