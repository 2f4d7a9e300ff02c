#pragma once
// The path an arc's block took on the machine, kept while the run cuts it,
// so that Retract Last Move can take the tool back along the arc rather than
// straight across it (through whatever its inside leaves standing), and
// Continue can cut the arc on from where the retract left the tool.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/link/arc_plane.h"

namespace qv {

// Steps of a point in motor order (X, Z, Y, A), as the board counts them.
using StepPoint = std::array<int32_t, 4>;

struct ArcPath {
    // The block's start, the end of each chord, the arc's end and the end of
    // the straight move that takes the plane's third axis to its word.
    std::vector<StepPoint> Points;
    size_t ArcEnd = 0;  // index of the arc's end in Points
    // The board cut the arc with its own arc command: from the start to the
    // arc's end the tool went round the circle about Centre, not along the
    // chords (which were only drawn).
    bool BoardArc = false;
    StepPoint Centre = {};
    ArcPlane Plane = ArcPlane::XY;
    int16_t GCode = 2;
};

// The arc of the block whose move the tool stands on, when that block is an
// arc the run kept the path of (none for a straight block).
std::shared_ptr<const ArcPath> ArcOfLastMove();

// The way back along the arc from where the tool stands to the arc's start:
// the points to go to, one straight move each, and last, when `boardArc`,
// the board's own arc from the last of them to the start. False when the
// tool stands on no part of the arc's path.
struct ArcWayBack {
    std::vector<StepPoint> straight;
    bool boardArc = false;
};
bool WayBackAlongArc(const ArcPath& arc, ArcWayBack& way);

// The targets (program coordinates) at a point.
bool TargetsAtSteps(const StepPoint& point);

// The board's own arc back from where the tool stands round the arc's
// circle to its start (`x`, `y`, `z`, program coordinates), the other way
// than it was cut, at `feed`; not noted as the run's arc. False when the
// tool's position has no steps.
struct BoardArcMove;  // app/link/controller_arc.h
bool BoardArcBack(const ArcPath& arc, float x, float y, float z, float feed, BoardArcMove& move);

// The tool stands on the circle the board cut for the arc (its own arc
// command), between the arc's start and its end.
bool OnTheBoardsArc(const ArcPath& arc, const int32_t* at);

// The board's own arc on from where the tool stands round the arc's circle
// to the arc's end, the way it is cut, at `feed`: the run's arc again, which
// a stop part of the way round leaves Continue to go on with. False when
// the tool's position or the arc's end has no steps.
bool BoardArcOn(const ArcPath& arc, float feed, BoardArcMove& move);

// The moves of an arc's block (`block`, its path in Arc) along its chords
// from its start, the move along the plane's third axis last: each a copy of
// `block`, on its own. None when the block is no arc.
struct ContourMove;  // app/link/state.h
std::vector<ContourMove> ArcChordMoves(const ContourMove& block);

// The tool has been taken back along an arc cut in chords: the arc's chords,
// from its start, become the moves noted of its block (each on its own), so
// that Continue finishes the arc from wherever on it the tool stands, even
// where its later chords had never gone out. Nothing changes when no move of
// the arc's block is noted.
void NoteArcChords(const std::shared_ptr<const ArcPath>& arc);

}  // namespace qv
