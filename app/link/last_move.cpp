#include "app/link/last_move.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "app/interp/state.h"
#include "app/link/counter_load.h"
#include "app/link/state.h"

namespace qv {

namespace {

// How far a counter may lie off the straight line of a move and still be on
// it: the board's interpolation and the rounding of the pending position to
// whole steps each give up to one step.
constexpr double kOffPathSteps = 2;

// How far along the move the counters (motor order X, Z, Y, A) lie, in
// steps of its longest axis; -1 when they lie off its line or beyond its ends.
int64_t Along(const ContourMove& move, const int32_t* at) {
    int longest = 0;
    int64_t length = 0;
    for (int k = 0; k < 4; ++k) {
        const int64_t d = std::llabs(static_cast<int64_t>(move.To[k]) - move.From[k]);
        if (d > length) {
            length = d;
            longest = k;
        }
    }
    if (length == 0) return -1;
    const double t = static_cast<double>(static_cast<int64_t>(at[longest]) - move.From[longest]) /
                     static_cast<double>(static_cast<int64_t>(move.To[longest]) - move.From[longest]);
    for (int k = 0; k < 4; ++k) {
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

// The move of the noted contour the tool stands on: the one the watch found
// it on last, else one the board went on to, else the nearest before it (the
// tool was taken back along the contour). None when it lies on no move.
const ContourMove* MoveAt(const int32_t* at) {
    const std::vector<ContourMove>& moves = gLink.ContourMoves;
    const size_t last = std::min(gLink.ContourMoveAt, moves.size());
    const size_t ahead = NextMoveAt(at, last);
    if (ahead < moves.size()) return &moves[ahead];
    for (size_t i = last; i-- > 0;)
        if (Along(moves[i], at) >= 0) return &moves[i];
    return nullptr;
}

}  // namespace

bool LastMoveStart(float& x, float& y, float& z, float& a) {
    const InterpState& s = gInterp;
    const LinkState& l = gLink;
    if (s.NoLastMove != 0) return false;
    if (l.ContourMoves.empty()) {
        x = s.LastXParam;
        y = s.LastYParam;
        z = s.LastZParam;
        a = s.LastAParam;
        return true;
    }
    const PositionSteps tool = StepsOfPosition(l.mxpos, l.mypos, l.mzpos, l.mapos);
    if (!tool.ok()) return false;
    const int32_t at[4] = {tool.x, tool.z, tool.y, tool.a};
    const ContourMove* move = MoveAt(at);
    if (move == nullptr) return false;
    x = move->BlockStart[0] + l.XOffset;
    y = move->BlockStart[1] + l.YOffset;
    z = move->BlockStart[2] + l.ZOffset;
    a = move->BlockStart[3] + l.AOffset;
    return true;
}

void ForgetLastMove() {
    gInterp.NoLastMove = -1;
    ForgetContourMoves();
}

void ForgetContourMoves() {
    gLink.ContourMoves.clear();
    gLink.ContourMoveAt = 0;
    gLink.ContourMoveDone = 0;
}

void NoteContourMove(int32_t x, int32_t z, int32_t y, int32_t a) {
    const ContinuousContourRec& c = gLink.mContinuousContour;
    const InterpState& s = gInterp;
    const LinkState& l = gLink;
    ContourMove move;
    const int32_t to[4] = {c.XStepsPending, c.ZStepsPending, c.YStepsPending, c.AStepsPending};
    const int32_t steps[4] = {x, z, y, a};
    for (int k = 0; k < 4; ++k) {
        move.To[k] = to[k];
        move.From[k] = static_cast<int32_t>(
            std::clamp<int64_t>(static_cast<int64_t>(to[k]) - steps[k], std::numeric_limits<int32_t>::min(),
                                std::numeric_limits<int32_t>::max()));
    }
    move.BlockStart[0] = s.LastXParam - l.XOffset;
    move.BlockStart[1] = s.LastYParam - l.YOffset;
    move.BlockStart[2] = s.LastZParam - l.ZOffset;
    move.BlockStart[3] = s.LastAParam - l.AOffset;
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

}  // namespace qv
