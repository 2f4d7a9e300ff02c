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

// Counters (motor order X, Z, Y, A) on the move's line between its ends.
bool OnMove(const ContourMove& move, const int32_t* at) {
    int dominant = 0;
    int64_t length = 0;
    for (int k = 0; k < 4; ++k) {
        const int64_t d = std::llabs(static_cast<int64_t>(move.To[k]) - move.From[k]);
        if (d > length) {
            length = d;
            dominant = k;
        }
    }
    if (length == 0) return false;
    const double t = static_cast<double>(static_cast<int64_t>(at[dominant]) - move.From[dominant]) /
                     static_cast<double>(static_cast<int64_t>(move.To[dominant]) - move.From[dominant]);
    for (int k = 0; k < 4; ++k) {
        const double from = move.From[k], to = move.To[k];
        if (at[k] < std::min(from, to) - kOffPathSteps || at[k] > std::max(from, to) + kOffPathSteps) return false;
        if (std::fabs(at[k] - (from + t * (to - from))) > kOffPathSteps) return false;
    }
    return true;
}

// The move of the noted contour the counters lie on: from the one the watch
// found the tool on last onwards, else the nearest before it (the tool was
// taken back along the contour). None when they lie on no move.
const ContourMove* MoveAt(const int32_t* at) {
    const std::vector<ContourMove>& moves = gLink.ContourMoves;
    const size_t from = std::min(gLink.ContourMoveAt, moves.size());
    for (size_t i = from; i < moves.size(); ++i)
        if (OnMove(moves[i], at)) return &moves[i];
    for (size_t i = from; i-- > 0;)
        if (OnMove(moves[i], at)) return &moves[i];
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
    const int32_t at[4] = {counters[1], counters[2], counters[3], counters[4]};
    const std::vector<ContourMove>& moves = gLink.ContourMoves;
    for (size_t i = gLink.ContourMoveAt; i < moves.size(); ++i) {
        if (OnMove(moves[i], at)) {
            gLink.ContourMoveAt = i;
            return;
        }
    }
}

}  // namespace qv
