#pragma once
// Giving up on a QB710 that does not answer: the board is stopped as far as it
// hears, without waiting on it, and the link taken off line when the operator
// says so.

namespace qv {

// The program has found the board silent (a move's watch had no usable
// counter reply for long): the run ends (StopRun) with every command only
// written, no answer awaited and no question asked, so that the whole stop
// ("}", "Q" and every output off, in machine mode) waits on the line for a
// board that may read it later; the replies it then sends come too late for
// any read and are dropped before the next exchange. The outputs' off delays
// are not waited. Then the window shows the block the tool stands on
// (ShowToolsBlockAtStop), and the position the program keeps goes back to the
// last one the board reported (KeepLastReportedPosition), drawn in that
// block's units. The caller tells or asks the operator afterwards; the link
// stays open.
void StopSilentBoard();

// The operator answered No to the communication question. While the link is
// still open the board is told, as far as it hears, to drop whatever move it
// holds or runs and to switch every output off (in machine mode, as the end
// of a run does): no question is asked meanwhile and each answer is awaited
// only briefly, and once one has not come the rest is only written, for a
// board that may still read it. Then the run ends and the link is off line:
// QB710InUse 0, no controller (ControllerStatus 0, so that machine mode is
// refused with the off-line message until the link is opened again), graphic
// mode, and the position the program keeps is the last one the board
// reported.
void TakeLinkOffLine();

}  // namespace qv
