#pragma once
// Where the program takes the tool to be, set in one go: the move targets,
// the block words (which the next block's incremental words count from) and
// the drawing's last point. Targets and words are program coordinates:
// machine position + offset.

namespace qv {

// The targets at the tool's position.
void TargetsAtTool();
// The block words X, Y, Z (and with `withA` also A) at the tool's position.
void BlockWordsAtTool(bool withA);
// The targets and the block words (A too) at the tool's position: the
// program takes the tool to be where the board last said it stands.
void ProgramAtTool();
// ProgramAtTool, and the drawn tool there too.
void ProgramAndDrawnToolAtTool();

// A move ended because the board was lost: the machine position is the last
// one the board reported, and the targets, the block words (A too) and the
// drawn tool go back to it; the read-out shows it and the status bar says
// that nothing newer is known (ShowLastReportedPosition).
void KeepLastReportedPosition();
// Before a move or a counter load is worked out from where the program
// takes the tool to be, and before the counters are loaded at all. After a
// move given up on that is the last position the board reported, and the
// board may have gone on since (PositionUnconfirmed): in machine mode its
// counters are read again and believed, and the targets, the block words,
// the drawn tool and the read-out go to where it stands. True when the
// position is the board's; false while the board has not confirmed it (it
// did not answer, its link went off line): nothing may be moved from it,
// and its counters are not loaded (a load could land under the move it may
// still be making, or never reach it). After a stop with no counter reply
// since (PositionBeforeStop) the position is the last poll before the stop,
// short of where the board stopped: in machine mode the counters are read
// first, so that a move is worked out from where the board stands.
bool ConfirmPositionBeforeMove();

// The targets, the block words and the drawing's last point at the start
// position.
void TargetsAtStart();
void BlockWordsAtStart();
void PlotAtStart();

}  // namespace qv
