#include "app/link/last_move.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "app/config/state.h"
#include "app/config/unit_conversion.h"
#include "app/display/kept_path.h"
#include "app/interp/state.h"
#include "app/link/arc_path.h"
#include "app/link/block_place.h"
#include "app/link/counter_load.h"
#include "app/link/cycle_codes.h"
#include "app/link/state.h"
#include "app/link/step_conversion.h"

namespace qv {

namespace {

// How far a counter may lie off the straight line of a move and still be on
// it: the board's interpolation and the rounding of the pending position to
// whole steps each give up to one step.
constexpr double kOffPathSteps = 2;

// How far along the move the counters (motor order X, Z, Y, A) lie, in
// steps of its longest axis; -1 when they lie off its line or beyond its ends.
int64_t Along(const ContourMove& move, const int32_t* at) {
    const int axes = PathAxisCount();
    int longest = 0;
    int64_t length = 0;
    for (int k = 0; k < axes; ++k) {
        const int64_t d = std::llabs(static_cast<int64_t>(move.To[k]) - move.From[k]);
        if (d > length) {
            length = d;
            longest = k;
        }
    }
    if (length == 0) return -1;
    const double t = static_cast<double>(static_cast<int64_t>(at[longest]) - move.From[longest]) /
                     static_cast<double>(static_cast<int64_t>(move.To[longest]) - move.From[longest]);
    for (int k = 0; k < axes; ++k) {
        const double from = move.From[k], to = move.To[k];
        if (at[k] < std::min(from, to) - kOffPathSteps || at[k] > std::max(from, to) + kOffPathSteps) return -1;
        if (std::fabs(at[k] - (from + t * (to - from))) > kOffPathSteps) return -1;
    }
    return std::llabs(static_cast<int64_t>(at[longest]) - move.From[longest]);
}

// The first move from `from` on that the counters lie on; moves.size() when
// none.
size_t NextMoveAt(const int32_t* at, size_t from) {
    const std::vector<ContourMove>& moves = gLink.ContourMoves;
    for (size_t i = from; i < moves.size(); ++i)
        if (Along(moves[i], at) >= 0) return i;
    return moves.size();
}

// The noted move the tool stands on: the one the watch found it on last,
// else one the board went on to, else the nearest before it (the tool was
// taken back along the contour). moves.size() when it lies on none.
size_t MoveAt(const int32_t* at) {
    const std::vector<ContourMove>& moves = gLink.ContourMoves;
    const size_t last = std::min(gLink.ContourMoveAt, moves.size());
    const size_t ahead = NextMoveAt(at, last);
    if (ahead < moves.size()) return ahead;
    for (size_t i = last; i-- > 0;)
        if (Along(moves[i], at) >= 0) return i;
    return moves.size();
}

bool Near(int64_t a, int64_t b) { return std::llabs(a - b) <= kOffPathSteps; }

// The counters (motor order) at `where`.
bool AtCounters(const int32_t* where, const int32_t* at) {
    for (int k = 0; k < PathAxisCount(); ++k)
        if (!Near(at[k], where[k])) return false;
    return true;
}

// The counters at the end of the move.
bool AtEnd(const ContourMove& move, const int32_t* at) { return AtCounters(move.To, at); }

// The moves the retract and Continue read are those of a contour stopped
// before its watch saw it through.
bool StoppedInContour() {
    const LinkState& l = gLink;
    return !l.ContourMoves.empty() && l.ContourMoves.front().Buffered && l.ContourMovesSeenThrough == 0;
}

// The move of the block the decoder is reading, as far as its words tell
// it; its place comes once the decoder has read the block to its end.
ContourMove NotedBlock() {
    const InterpState& s = gInterp;
    const LinkState& l = gLink;
    ContourMove move;
    const float offsets[4] = {l.XOffset, l.YOffset, l.ZOffset, l.AOffset};
    const float start[4] = {s.LastXParam, s.LastYParam, s.LastZParam, s.LastAParam};
    const float end[4] = {s.XParam, s.YParam, s.ZParam, s.AParam};
    for (int k = 0; k < 4; ++k) {
        move.BlockStart[k] = start[k] - offsets[k];
        move.BlockEnd[k] = end[k] - offsets[k];
    }
    move.GCode = s.GCode;
    move.FeedRate = s.FeedRate;
    move.VRate = s.VRate;
    move.Drawn = KeptPathMoves();
    move.Arc = gLink.ArcBeingCut;
    return move;
}

int32_t Clamped(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The same pass of the same block: an arc's chords, not the next pass of a
// block repeated by its L word. Each reading of a block gives its moves one
// place.
bool SameBlockPass(const ContourMove& a, const ContourMove& b) {
    if (a.Place != nullptr || b.Place != nullptr) return a.Place == b.Place;
    for (int k = 0; k < 4; ++k)
        if (a.BlockStart[k] != b.BlockStart[k] || a.BlockEnd[k] != b.BlockEnd[k]) return false;
    return true;
}

// Index one past the last move of the pass of the block of move `i`.
size_t EndOfPass(size_t i) {
    const std::vector<ContourMove>& moves = gLink.ContourMoves;
    size_t end = i + 1;
    while (end < moves.size() && SameBlockPass(moves[end], moves[i])) ++end;
    return end;
}

bool InCycle(const BlockPlace& place) { return IsCycleCode(place.decoder.ModalMotionCode); }

bool AnArc(const BlockPlace& place) {
    return place.decoder.ModalMotionCode == 2 || place.decoder.ModalMotionCode == 3;
}

// The program still stands in the store the block was read from: its line
// is a line of the store the run left behind. The subroutine calls open may
// differ (the run went into or out of a subroutine of the store since): the
// place puts back the calls open at the block with its line.
bool SameStore(const BlockPlace& place) {
    const InterpState& s = gInterp;
    return place.InSubroutineFile == s.InSubroutineFile && place.StoreFile == StoreFileNow();
}

// Index of the first move of the pass of the block of move `i`.
size_t StartOfPass(size_t i) {
    const std::vector<ContourMove>& moves = gLink.ContourMoves;
    while (i > 0 && SameBlockPass(moves[i - 1], moves[i])) --i;
    return i;
}

// The move ends where its block does (X, Y and Z): the last chord of an
// arc, or a straight block's one move.
bool EndsTheBlock(const ContourMove& move) {
    const PositionSteps end = StepsOfPosition(move.BlockEnd[0], move.BlockEnd[1], move.BlockEnd[2], move.BlockEnd[3]);
    return end.ok() && Near(end.x, move.To[0]) && Near(end.z, move.To[1]) && Near(end.y, move.To[2]);
}

// The place the run goes on from to read the block of `place` again, its
// words at `words` (machine coordinates): before its line, or once more the
// same pass of its L word.
std::shared_ptr<BlockPlace> PlaceToReadAgain(const BlockPlace& place, const float* words) {
    auto again = std::make_shared<BlockPlace>(place);
    DecoderPlace& d = again->decoder;
    if (d.BlockRepeatCount > 0) {
        ++d.BlockRepeatCount;
    } else {
        --d.CurLine;
    }
    float* const word[4] = {&d.XParam, &d.YParam, &d.ZParam, &d.AParam};
    for (int k = 0; k < 4; ++k) *word[k] = words[k] + again->Offset[k];
    return again;
}

// A hole cycle's block as its words place it, in steps (motor order X, Z, Y,
// A): where it starts (its previous block's words), the hole's top (over the
// hole at that height) and the hole's bottom (its depth and the clearance
// below that height).
struct HoleSteps {
    int32_t start[4] = {};
    int32_t top[4] = {};
    int32_t bottom = 0;
};

bool HoleOf(const BlockPlace& place, HoleSteps& hole) {
    const DecoderPlace& d = place.decoder;
    // The words are in the units the block was read in, the counters'
    // steps in the units now.
    const float scale = UnitsFactorFor(place.Units) / UnitsFactorFor(gParams.Units);
    const auto machine = [&](float word, int k) { return (word - place.Offset[k]) * scale; };
    const float height = machine(d.LastZParam, 2);
    const float a = machine(d.LastAParam, 3);
    const PositionSteps start = StepsOfPosition(machine(d.LastXParam, 0), machine(d.LastYParam, 1), height, a);
    const PositionSteps top = StepsOfPosition(machine(d.XParam, 0), machine(d.YParam, 1), height, a);
    const vb::Checked<int32_t> bottom = DistToStepsZ(machine(d.LastZParam - d.NewCycleDepth - d.CycleClearance, 2));
    if (!start.ok() || !top.ok() || !bottom.ok()) return false;
    const int32_t s[4] = {start.x, start.z, start.y, start.a};
    const int32_t t[4] = {top.x, top.z, top.y, top.a};
    std::copy(s, s + 4, hole.start);
    std::copy(t, t + 4, hole.top);
    hole.bottom = bottom.value;
    return true;
}

// The tool on the hole's path: in it or over it up to the height its block
// starts from (on its axis from its bottom to its top), or at that height on
// the way between the block's start and the hole (the cycle's move to the
// hole, the retract's back from it).
bool OnHolePath(const HoleSteps& hole, const int32_t* at) {
    const bool sameA = PathAxisCount() < 4 || Near(at[3], hole.top[3]);
    const bool onAxis = Near(at[0], hole.top[0]) && Near(at[2], hole.top[2]) &&
                        at[1] >= std::min(hole.top[1], hole.bottom) - kOffPathSteps &&
                        at[1] <= std::max(hole.top[1], hole.bottom) + kOffPathSteps;
    ContourMove across;
    std::copy(hole.start, hole.start + 4, across.From);
    std::copy(hole.top, hole.top + 4, across.To);
    const bool onTheWay = AtCounters(hole.start, at) || Along(across, at) >= 0;
    return sameA && (onAxis || onTheWay);
}

// A hole cycle's block stopped part of the way (the last noted move,
// `noted`, is one of its moves), or taken back along it by a retract: when
// the tool stands on the hole's path, whatever was noted of the moves that
// took it there, it comes straight up out of the hole to the height its
// block starts from, and the block runs again in full from there.
StoppedBlock HoleAgain(const ContourMove& noted, const int32_t* at) {
    StoppedBlock found;
    found.noted = true;
    const BlockPlace& place = *noted.Place;
    HoleSteps hole;
    if (!HoleOf(place, hole) || !OnHolePath(hole, at)) return found;
    if (!SameStore(place)) {
        found.why = StoppedBlock::Unknown::OtherStore;
        return found;
    }
    found.known = true;
    found.again = true;
    found.block = noted;
    if (!Near(at[1], hole.top[1])) {
        ContourMove up = noted;
        up.Buffered = false;
        up.Arc = nullptr;
        // A bore comes out at its feed, as its cycle does; a drill at rapid.
        const int16_t cycle = place.decoder.ModalMotionCode;
        up.GCode = cycle == 85 || cycle == 89 ? 1 : 0;
        std::copy(at, at + 4, up.From);
        std::copy(at, at + 4, up.To);
        up.To[1] = hole.top[1];
        const vb::Checked<float> x = StepsToDistX(at[0]);
        const vb::Checked<float> y = StepsToDistY(at[2]);
        if (!x.ok() || !y.ok()) return StoppedBlock{};
        const float end[4] = {x.value, y.value, noted.BlockStart[2], StepsToDistA(at[3])};
        std::copy(end, end + 4, up.BlockEnd);
        found.rest.push_back(up);
        found.path = found.rest;
    }
    found.after = PlaceToReadAgain(place, noted.BlockStart);
    return found;
}

// Stopped on an arc cut in chords whose later chords were never noted: the
// arc's path gives them all. The tool stands on the noted chord `last`.
StoppedBlock RestOfArc(const ContourMove& last, const int32_t* at, const std::shared_ptr<const BlockPlace>& after) {
    StoppedBlock found;
    found.noted = true;
    std::vector<ContourMove> chords = ArcChordMoves(last);
    size_t i = 0;
    while (i < chords.size() && (Along(chords[i], at) < 0 || (AtEnd(chords[i], at) && i + 1 < chords.size()))) ++i;
    if (i >= chords.size()) return found;
    found.known = true;
    found.block = chords.back();
    found.rest.assign(chords.begin() + static_cast<std::ptrdiff_t>(i), chords.end());
    found.path = std::move(chords);
    found.after = after;
    return found;
}

// Stopped part of the way round the arc the board was cutting on its own:
// the decoder stands at the arc's block (its moves went out on their own).
// The board's arc on from the tool, then the block's closing move.
StoppedBlock RestOfBoardArc(const int32_t* at) {
    StoppedBlock found;
    const std::shared_ptr<const ArcPath> arc = ArcOfLastMove();
    if (arc == nullptr || !OnTheBoardsArc(*arc, at) || arc->ArcEnd >= arc->Points.size()) return found;
    const std::shared_ptr<const BlockPlace> place = PlaceNow();
    if (!SameStore(*place)) {
        found.why = StoppedBlock::Unknown::OtherStore;
        return found;
    }
    found.known = true;
    found.noted = true;
    ContourMove block = NotedBlock();
    block.GCode = arc->GCode;
    block.Buffered = false;
    block.Arc = arc;
    block.Place = place;
    std::copy(arc->Points[arc->ArcEnd].begin(), arc->Points[arc->ArcEnd].end(), block.From);
    std::copy(arc->Points.back().begin(), arc->Points.back().end(), block.To);
    found.block = block;
    found.rest.push_back(block);
    // At the arc's end the board has nothing left to cut; at its start (a
    // whole circle's end too) all of it.
    if (!AtCounters(block.From, at) || AtCounters(arc->Points.front().data(), at)) found.boardArc = arc;
    found.after = place;
    return found;
}

// The tool stands on the own moves of the block that moved it by itself:
// where that block left it, or on one of the moves it noted as its own.
bool OnOwnPath(const int32_t* at) {
    const std::vector<ContourMove>& moves = gLink.ContourMoves;
    if (AtEnd(moves.back(), at)) return true;
    for (size_t i = 0; i + 1 < moves.size(); ++i)
        if (moves[i].Own && (Along(moves[i], at) >= 0 || AtCounters(moves[i].From, at))) return true;
    return false;
}

// Back along the last own move the tool stands past the start of, to that
// start, at rapid as the block moved: only the axes that move moved, the
// others stay where the tool stands (a Z move stays a Z move). False when
// the tool stands on none of them, or at the start of the first.
bool OwnMoveStart(float& x, float& y, float& z, float& a, int16_t& mode) {
    const LinkState& l = gLink;
    const std::vector<ContourMove>& moves = l.ContourMoves;
    int32_t at[4];
    if (!ToolSteps(at)) return false;
    for (size_t i = moves.size() - 1; i-- > 0;) {
        const ContourMove& own = moves[i];
        if (!own.Own || Along(own, at) < 0 || AtCounters(own.From, at)) continue;
        float where[3] = {l.mxpos, l.mypos, l.mzpos};
        const vb::Checked<float> from[3] = {StepsToDistX(own.From[0]), StepsToDistY(own.From[2]),
                                            StepsToDistZ(own.From[1])};
        const bool moving[3] = {own.From[0] != own.To[0], own.From[2] != own.To[2], own.From[1] != own.To[1]};
        for (int k = 0; k < 3; ++k) {
            if (!moving[k]) continue;
            if (!from[k].ok()) return false;
            where[k] = from[k].value;
        }
        x = where[0] + l.XOffset;
        y = where[1] + l.YOffset;
        z = where[2] + l.ZOffset;
        a = l.mapos + l.AOffset;
        mode = 0;
        return true;
    }
    return false;
}

// No move of the run noted: it goes on after the last block it carried out
// in full (or from its start), which may be no block of the store the
// program holds now. Without one, after its current line.
StoppedBlock BeforeAnyMove() {
    StoppedBlock found;
    const std::shared_ptr<const BlockPlace>& done = gLink.CarriedOutPlace;
    if (done != nullptr && !SameStore(*done)) {
        found.why = StoppedBlock::Unknown::OtherStore;
        return found;
    }
    found.known = true;
    found.noted = done != nullptr;
    found.after = done;
    return found;
}

}  // namespace

int PathAxisCount() { return gParams.Axis4Type == 2 ? 3 : 4; }

bool ToolSteps(int32_t* at) {
    const LinkState& l = gLink;
    return PositionStepsAt(l.mxpos, l.mypos, l.mzpos, l.mapos, at);
}

bool PositionStepsAt(float x, float y, float z, float a, int32_t* at) {
    const PositionSteps steps = StepsOfPosition(x, y, z, a);
    if (!steps.ok()) return false;
    at[0] = steps.x;
    at[1] = steps.z;
    at[2] = steps.y;
    at[3] = steps.a;
    return true;
}

int64_t StepsAlong(const ContourMove& move, const int32_t* at) { return Along(move, at); }

bool StandsAt(const int32_t* where, const int32_t* at) { return AtCounters(where, at); }

bool LastMoveStart(float& x, float& y, float& z, float& a, int16_t& mode, float& feed) {
    const InterpState& s = gInterp;
    const LinkState& l = gLink;
    if (s.NoLastMove != 0) return false;
    if (!l.ContourMoves.empty() && l.ContourMoves.back().Own) return OwnMoveStart(x, y, z, a, mode);
    if (!StoppedInContour()) {
        x = s.LastXParam;
        y = s.LastYParam;
        z = s.LastZParam;
        a = s.LastAParam;
        mode = s.ModalMotionCode;
        feed = s.FeedRate;
        return true;
    }
    int32_t at[4];
    if (!ToolSteps(at)) return false;
    const size_t i = MoveAt(at);
    if (i >= l.ContourMoves.size()) return false;
    const ContourMove& move = l.ContourMoves[i];
    x = move.BlockStart[0] + l.XOffset;
    y = move.BlockStart[1] + l.YOffset;
    z = move.BlockStart[2] + l.ZOffset;
    a = move.BlockStart[3] + l.AOffset;
    mode = move.Place != nullptr ? move.Place->decoder.ModalMotionCode : move.GCode;
    feed = move.FeedRate;
    return true;
}

void ForgetLastMove() {
    gInterp.NoLastMove = -1;
    ForgetContourMoves();
}

void ForgetContourMoves() {
    ForgetKeptPath();
    gLink.CarriedOutPlace = nullptr;
    gLink.ContourMoves.clear();
    gLink.ContourMoveAt = 0;
    gLink.ContourMoveDone = 0;
    gLink.ContourMovesSeenThrough = 0;
    gLink.BoardArcUnfinished = 0;
}

RunNotes TakeRunNotes() { return gLink; }

void PutBackRunNotes(const RunNotes& notes) { static_cast<RunNotes&>(gLink) = notes; }

void NoteBlocksOwnPosition(const std::vector<ContourMove>& path) {
    ForgetContourMoves();
    int32_t at[4];
    if (!ToolSteps(at)) return;
    ContourMove move = NotedBlock();
    move.Buffered = false;
    move.Own = true;
    for (const ContourMove& made : path) {
        ContourMove own = move;
        std::copy(made.From, made.From + 4, own.From);
        std::copy(made.To, made.To + 4, own.To);
        gLink.ContourMoves.push_back(own);
    }
    for (int k = 0; k < 4; ++k) move.From[k] = move.To[k] = at[k];
    gLink.ContourMoves.push_back(move);
}

void NoteBlockPath(const std::vector<ContourMove>& path, size_t at) {
    ForgetContourMoves();
    LinkState& l = gLink;
    l.ContourMoves = path;
    for (ContourMove& move : l.ContourMoves) move.Buffered = false;
    l.ContourMoveAt = std::min(at, path.size());
}

void NoteBoardArc() {
    LinkState& l = gLink;
    l.BoardArcUnfinished = ToolSteps(l.BoardArcFrom) ? -1 : 0;
}

void SeeBoardArcThrough() { gLink.BoardArcUnfinished = 0; }

void NoteContourMove(int32_t x, int32_t z, int32_t y, int32_t a) {
    const ContinuousContourRec& c = gLink.mContinuousContour;
    ContourMove move = NotedBlock();
    const int32_t to[4] = {c.XStepsPending, c.ZStepsPending, c.YStepsPending, c.AStepsPending};
    const int32_t steps[4] = {x, z, y, a};
    for (int k = 0; k < 4; ++k) {
        move.To[k] = to[k];
        move.From[k] = Clamped(static_cast<int64_t>(to[k]) - steps[k]);
    }
    gLink.ContourMoves.push_back(move);
    gLink.CarriedOutPlace = nullptr;
}

void NoteRunMove(int32_t x, int32_t z, int32_t y, int32_t a) {
    ForgetContourMoves();
    int32_t from[4];
    if (!ToolSteps(from)) return;
    ContourMove move = NotedBlock();
    move.Buffered = false;
    const int32_t steps[4] = {x, z, y, a};
    for (int k = 0; k < 4; ++k) {
        move.From[k] = from[k];
        move.To[k] = Clamped(static_cast<int64_t>(from[k]) + steps[k]);
    }
    gLink.ContourMoves.push_back(move);
}

void FollowContour(const int32_t* counters) {
    LinkState& l = gLink;
    if (l.ContourMoveAt >= l.ContourMoves.size()) return;
    const int32_t at[4] = {counters[1], counters[2], counters[3], counters[4]};
    // Still on its move while it gets on along it: a later move over the
    // same line (a contour that goes back over itself) is not yet the one.
    const int64_t along = Along(l.ContourMoves[l.ContourMoveAt], at);
    if (along >= 0 && along + kOffPathSteps >= l.ContourMoveDone) {
        l.ContourMoveDone = std::max(along, l.ContourMoveDone);
        return;
    }
    const size_t next = NextMoveAt(at, l.ContourMoveAt + 1);
    if (next >= l.ContourMoves.size()) return;
    l.ContourMoveAt = next;
    l.ContourMoveDone = Along(l.ContourMoves[next], at);
}

bool AtContourEnd(const int32_t* counters) {
    const LinkState& l = gLink;
    if (l.ContourMoves.empty() || !l.ContourMoves.back().Buffered || l.ContourMoveAt + 1 != l.ContourMoves.size())
        return false;
    const int32_t at[4] = {counters[1], counters[2], counters[3], counters[4]};
    return AtEnd(l.ContourMoves.back(), at);
}

void SeeRunMovesThrough() {
    // Moves still in an open buffer have not been made yet.
    if (!RunInProgress() || gLink.mContinuousContour.OpenParenIssued != 0) return;
    if (!gLink.ContourMoves.empty()) gLink.ContourMovesSeenThrough = -1;
}

void NoteBlockCarriedOut() { NoteBlockCarriedOut(PlaceNow()); }

void NoteBlockCarriedOut(const std::shared_ptr<const BlockPlace>& place) { gLink.CarriedOutPlace = place; }

void PlaceNotedMoves() {
    const std::vector<ContourMove>& moves = gLink.ContourMoves;
    if (moves.empty() || moves.back().Place != nullptr) return;
    std::shared_ptr<const BlockPlace> place = PlaceNow();
    // A block that moved the tool by itself and was stopped before it was
    // carried out (a tool change refused at its prompt, or stopped on its
    // way) is no block done: the run goes on with it again, from the place
    // before its line.
    if (moves.back().Own && !RunInProgress()) {
        // The program's words are its block's, where it began, not where the
        // tool was left for it: the blocks after it go on from the program's
        // path.
        std::shared_ptr<BlockPlace> again = PlaceToReadAgain(*place, moves.back().BlockEnd);
        again->ReadAgain = true;
        place = std::move(again);
    }
    PlaceNotedMoves(place);
}

void PlaceNotedMoves(const std::shared_ptr<const BlockPlace>& place) {
    std::vector<ContourMove>& moves = gLink.ContourMoves;
    for (size_t i = moves.size(); i-- > 0 && moves[i].Place == nullptr;) moves[i].Place = place;
}

const ContourMove* ToolsBlockInContour() {
    const std::vector<ContourMove>& moves = gLink.ContourMoves;
    int32_t at[4];
    if (!StoppedInContour() || !ToolSteps(at)) return nullptr;
    const size_t i = MoveAt(at);
    if (i >= moves.size()) return nullptr;
    return &moves[EndOfPass(i) - 1];
}

StoppedBlock FindStoppedBlock() {
    const InterpState& s = gInterp;
    const std::vector<ContourMove>& moves = gLink.ContourMoves;
    StoppedBlock found;
    if (s.NoLastMove != 0) return found;
    int32_t at[4];
    const bool atKnown = ToolSteps(at);
    // Anywhere round the board's own arc the board is given the rest of it
    // from there; without the arc's path, only back where the board began
    // it, after an earlier move noted, is the arc's block known to go on.
    if (gLink.BoardArcUnfinished != 0) {
        if (!atKnown) return found;
        StoppedBlock rest = RestOfBoardArc(at);
        if (rest.known || rest.why != StoppedBlock::Unknown::OffPath || moves.empty() ||
            !AtCounters(gLink.BoardArcFrom, at))
            return rest;
    }
    if (moves.empty()) return BeforeAnyMove();
    if (!atKnown) return found;
    found.noted = true;
    // A block that moved the tool by itself: the tool stands where it left
    // it, or, when it was stopped before it was carried out, anywhere on its
    // own moves (taken back along them). None of its moves is finished here:
    // the run goes on from its place, and a block read again works out what
    // it still owes from where the tool stands.
    if (moves.back().Own) {
        const ContourMove& own = moves.back();
        if (own.Place == nullptr || !OnOwnPath(at)) return found;
        if (!SameStore(*own.Place)) {
            found.why = StoppedBlock::Unknown::OtherStore;
            return found;
        }
        found.known = true;
        found.block = own;
        return found;
    }
    const bool seenThrough = gLink.ContourMovesSeenThrough != 0;
    // A hole cycle's moves go out one by one, each noted alone: the one
    // noted last tells the block, not where on it the tool stands. Only
    // once the decoder has gone on past the block, with the tool at the end
    // of its last move, is the hole done.
    const ContourMove& lastNoted = moves.back();
    if (lastNoted.Place != nullptr && CycleMakesOneHole(lastNoted.Place->decoder.ModalMotionCode) &&
        !(seenThrough && AtEnd(lastNoted, at) && s.CurLine != lastNoted.Place->decoder.CurLine))
        return HoleAgain(lastNoted, at);
    size_t first = moves.size() - 1;
    if (!seenThrough) {
        first = MoveAt(at);
        if (first >= moves.size()) return found;
    } else if (!AtEnd(moves[first], at) && Along(moves[first], at) < 0) {
        // Stopped after the last move ended; the tool stands at its end, or
        // was taken back along it, or elsewhere.
        return found;
    }
    const ContourMove& here = moves[first];
    if (here.Place == nullptr) return found;
    const BlockPlace& place = *here.Place;
    if (!SameStore(place)) {
        found.why = StoppedBlock::Unknown::OtherStore;
        return found;
    }
    const size_t end = EndOfPass(first);
    const ContourMove& last = moves[end - 1];
    // A cycle's moves do not tell where it ends: only once the decoder has
    // gone on past its block, after its last move, is it known to be done.
    const bool cycleDone = seenThrough && AtEnd(last, at) && s.CurLine != place.decoder.CurLine;
    if (InCycle(place) && !cycleDone) {
        found.why = StoppedBlock::Unknown::InCycle;
        return found;
    }
    // Blocks the run carried out after the last noted one (a dwell, a box
    // answered, an output, a G92) are done whether the tool stands at its
    // end or is yet to get there; an earlier block's moves were followed by
    // later ones, read ahead, that the tool never got to.
    const std::shared_ptr<const BlockPlace>& done = gLink.CarriedOutPlace;
    found.after = end == moves.size() && done != nullptr ? done : last.Place;
    if (!InCycle(place) && !EndsTheBlock(last)) {
        if (last.Arc != nullptr && !last.Arc->BoardArc) return RestOfArc(last, at, found.after);
        found.why = AnArc(place) ? StoppedBlock::Unknown::ArcNotSent : StoppedBlock::Unknown::OffPath;
        return found;
    }
    found.known = true;
    found.block = last;
    found.path.assign(moves.begin() + static_cast<std::ptrdiff_t>(StartOfPass(first)),
                      moves.begin() + static_cast<std::ptrdiff_t>(end));
    // At the block's end nothing is left of it, unless the tool stands at
    // the start of an earlier move: a whole circle's start is its end too,
    // and a tool taken back round to it has the whole circle to cut.
    if (!AtEnd(last, at) || first + 1 < end)
        found.rest.assign(moves.begin() + static_cast<std::ptrdiff_t>(first),
                          moves.begin() + static_cast<std::ptrdiff_t>(end));
    return found;
}

StoppedBlock FindSimulatedStoppedBlock() {
    if (gLink.ContourMoves.empty()) return BeforeAnyMove();
    StoppedBlock found;
    found.known = true;
    return found;
}

}  // namespace qv
