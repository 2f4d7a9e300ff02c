#pragma once
// One straight move of the machine: the distance from the current (or the
// pending contour) position to the move's target in whole steps, the step
// rate from the feed, the velocity and move commands, the wait for the move
// to end and the handling of its result (limit switch, encoder error, open
// shield, pause key), retrying the remaining distance where the operator
// allows it. Every straight move, arc chord and canned-cycle step goes
// through it.
#include <cstdint>

namespace qv {

// Moves to XTarget..ATarget (less the offsets). `status` is the caller's
// status word, handed through unchanged. Leaves MoveResult 0, except after a
// refused encoder retry (the code stays and the run is stopped) and after a
// QB710 move ended by an open shield (51, so that the run stops). A step
// conversion that fails reports the error and stops the run; nothing is sent.
void ExecuteLinearMove(int16_t& status);

// The run loop's straight move: books the estimated time and sends the move
// to the drawing, the machine or both, as the display mode says; MoveStop
// takes the move's result.
void RunMoveStep(int16_t& status);

}  // namespace qv
