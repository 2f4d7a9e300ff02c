#pragma once
// The run's last moves as they were sent, for what goes back along them or
// on from them once the run has stopped. Retract Last Move takes the tool
// back along the move from the previous block's words (LastXParam ..) to the
// block's own; after a run stopped inside a buffered contour, which the
// decoder reads ahead of the tool, along the move of that contour the tool
// stands on; and nowhere once a return to start or a limit seek has moved
// the tool. Continue finishes the block whose move the tool stands on.
#include <cstdint>
#include <memory>
#include <vector>

#include "app/link/state.h"

namespace qv {

// How many of the counters (motor order X, Z, Y, A) tell where the tool
// stands: three where the fourth axis turns the spindle's speed pot (an S
// word moves it, no part of the path), else all four.
int PathAxisCount();

// How far along the move the counters `at` (motor order X, Z, Y, A) lie, in
// steps of its longest axis; -1 when they lie off its line (by more than the
// board's interpolation and rounding give) or beyond its ends.
int64_t StepsAlong(const ContourMove& move, const int32_t* at);
// The counters `at` stand at `where` (both motor order X, Z, Y, A), within
// what the board's interpolation and rounding give.
bool StandsAt(const int32_t* where, const int32_t* at);

// Where the retract goes, in program coordinates: the start of the block of
// the last move, and the motion mode and feed of that block; for a block
// that moved the tool by itself, the start of its own move the tool stands
// on, at rapid. False when there is none to go back along (a return to
// start or a limit seek moved the tool since, the tool stands on no move of
// the contour its run stopped in: it was moved off it, or the contour
// crosses itself there; or on none of the own moves of a block stopped
// before it was carried out, or at the start of the first).
bool LastMoveStart(float& x, float& y, float& z, float& a, int16_t& mode, float& feed);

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
// A move of the run goes out on its own, from where the tool stands: it
// alone is noted.
void NoteRunMove(int32_t x, int32_t z, int32_t y, int32_t a);
// The watch of a closed buffer read the counters (fields 1 to 4, X, Z, Y, A):
// the move the tool is on, from the one it was on last.
void FollowContour(const int32_t* counters);
// The watch of a closed buffer has followed the tool onto the contour's
// last move and the counters (fields 1 to 4) stand at its end.
bool AtContourEnd(const int32_t* counters);
// The noted moves were watched to their end and the run goes on (the run's
// own check: nothing happens once it was stopped).
void SeeRunMovesThrough();
// The tool's counters in motor order (X, Z, Y, A), from the machine
// position; false when it cannot be converted.
bool ToolSteps(int32_t* at);
// The same of any machine position.
bool PositionStepsAt(float x, float y, float z, float a, int32_t* at);
// A block that moves the tool by itself, not along its words (a tool
// change), has moved it or loaded its counters: the tool stands where that
// block left it, in place of any move noted before. `path`: the block's own
// moves the tool may still stand on when the block was stopped before it
// was carried out (From and To, in the counters' steps now), in the order
// they were made; the retract goes back along them, and Continue goes on
// from anywhere on them.
void NoteBlocksOwnPosition(const std::vector<ContourMove>& path = {});
// Continue was finishing a block and stopped before its end: the block's
// whole path (`path`, its noted moves from its first, wherever the
// finishing moves began) is noted again, the tool last on move `at`, so
// that a later retract or Continue finds the tool anywhere on it.
void NoteBlockPath(const std::vector<ContourMove>& path, size_t at);
// The board's own arc command goes out, from where the tool stands; the
// board has cut it to its end point. Until then Continue cannot go on from
// a tool that stands anywhere but where the arc began.
void NoteBoardArc();
void SeeBoardArcThrough();

// What a stopped run noted for Continue and the retract (RunNotes, app/link/state.h), whole: its
// moves, where the tool was last found on them, the board's arc, the arcs' paths, the last block
// carried out in full.
RunNotes TakeRunNotes();
// A command between the stop and Continue that is no block of the run, and
// moved the tool and back (a tool change made from the tool chest), leaves
// them as they were: the tool stands on the noted path again, or it does
// not, as for any other move of it. So does a simulation between them.
void PutBackRunNotes(const RunNotes& notes);

// The run has carried out a block in full (or starts, before its first
// block): a stop before the run's next move goes on after it, and a stop
// part of the way along the last noted move's block goes on after it once
// that block is finished. `place` is the decoder's place then; without it,
// the place as the decoder stands now.
void NoteBlockCarriedOut();
void NoteBlockCarriedOut(const std::shared_ptr<const BlockPlace>& place);

// The decoder has finished reading a block: the moves noted of it get its
// place (PlaceNow), or `place` when one is given (the block Continue
// finishes, put back already).
void PlaceNotedMoves();
void PlaceNotedMoves(const std::shared_ptr<const BlockPlace>& place);

// After a run stopped inside a contour, whose blocks the decoder read ahead
// of the tool: the last noted move of the block whose move the tool stands
// on (its place, and how much of the drawing was drawn by then). None when
// the run did not stop inside a contour, or the tool stands on none of its
// moves. Needs the machine position of the stop.
const ContourMove* ToolsBlockInContour();

// Where a stopped run goes on from, worked out from where the tool stands.
struct StoppedBlock {
    // False when that cannot be known, for the reason `why` gives.
    bool known = false;
    enum class Unknown {
        // A return to start or a limit seek moved the tool since, or it
        // stands on none of the noted moves (a jog or a move to a point took
        // it off them).
        OffPath,
        // It stands in a canned cycle that cuts more than a hole, whose rest
        // cannot be told from its moves.
        InCycle,
        // It stands on an arc whose later chords were never noted (never
        // sent to the board) and whose path was not kept.
        ArcNotSent,
        // The program has gone into or out of a subroutine or file since
        // that block: its line is no line of the store the program holds.
        OtherStore,
    };
    Unknown why = Unknown::OffPath;
    // Worked out from the run's notes: `block` is finished and the run goes
    // on from the block after `after`, with the decoder put back to its
    // place, whatever the decoder read after it (ahead of the tool, or up to
    // a stop between blocks, which may have come before the next block's
    // move went out). Without notes (nothing was sent to a board, or the
    // noted moves were forgotten) the run's own targets finish the move it
    // stopped in and it goes on after its current line.
    bool noted = false;
    ContourMove block;
    // The noted moves that still finish that block, from where the tool
    // stands (empty: it is finished).
    std::vector<ContourMove> rest;
    // The noted moves of that block from its first: its whole path, of
    // which `rest` is the end.
    std::vector<ContourMove> path;
    // Before `rest`: the board's own arc on from where the tool stands to
    // the end of the arc of `block`, which the board was cutting on its own.
    std::shared_ptr<const ArcPath> boardArc;
    // A hole cycle's block stopped part of the way, or taken back along by
    // a retract, the tool on the hole's path as the block's words place it
    // (in or over the hole up to the height the block starts from, or at
    // that height between the block's start and the hole): `rest` takes the
    // tool straight up out of the hole to that height, and the run goes on
    // with the block again in full from where the tool then stands (`after`
    // is the place before it, its words at its start), to the hole's full
    // depth and out.
    bool again = false;
    // Where the run goes on after, with the decoder put back there once
    // `block` is finished: the last block carried out in full when the tool
    // stands on the last noted block (later blocks without moves, a dwell, a
    // box answered, an output, a G92, are not carried out again), else
    // `block`'s place. Before any move of the run (no `block`), the last
    // block carried out in full, or the run's start.
    std::shared_ptr<const BlockPlace> after;
};
// Needs the machine position the board has confirmed.
StoppedBlock FindStoppedBlock();

// The same for a simulation, which moves no tool and notes no move: after
// the last block carried out in full, which it noted when it was stopped
// before a line; without one, after its current line (its own targets finish
// the move it stopped in). A simulation that goes on from a machine run's
// noted moves goes on after the line that run put the decoder back to.
StoppedBlock FindSimulatedStoppedBlock();

}  // namespace qv
