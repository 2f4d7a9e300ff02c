#pragma once
// Taking the QB710 link off line when the operator gives up on a board that
// does not answer.

namespace qv {

// The operator answered No to the communication question. While the link is
// still open the board is told, as far as it hears, to drop whatever move it
// holds or runs and to switch every output off (in machine mode, as the end
// of a run does): no question is asked meanwhile and each answer is awaited
// only briefly, and once one has not come the rest is only written, for a
// board that may still read it. Then the run ends and the link is off line:
// QB710InUse 0, no controller (ControllerStatus 0, so that machine mode is
// refused with the off-line message until the link is opened again), graphic
// mode.
void TakeLinkOffLine();

}  // namespace qv
