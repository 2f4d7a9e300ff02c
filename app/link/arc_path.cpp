#include "app/link/arc_path.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/interp/state.h"
#include "app/link/controller_arc.h"
#include "app/link/counter_load.h"
#include "app/link/last_move.h"
#include "app/link/state.h"
#include "app/link/step_conversion.h"

namespace qv {

namespace {

// How far the tool may lie off the path and still be on it: the board's
// interpolation and the rounding of each point to whole steps.
constexpr double kOffPathSteps = 2;
constexpr double kPi = 3.14159265358979323846;

bool Near(const StepPoint& a, const int32_t* b, int axes = PathAxisCount()) {
    for (int k = 0; k < axes; ++k)
        if (std::llabs(static_cast<int64_t>(a[k]) - b[k]) > kOffPathSteps) return false;
    return true;
}

// Motor-order indices (X 0, Z 1, Y 2) of the plane's axes.
struct PlaneIndices {
    int a, b, third;
};
PlaneIndices IndicesOf(ArcPlane plane) {
    switch (plane) {
        case ArcPlane::XZ: return {0, 1, 2};
        case ArcPlane::YZ: return {2, 1, 0};
        case ArcPlane::XY: break;
    }
    return {0, 2, 1};
}

// The steps of a machine position, in motor order.
bool StepsOf(float x, float y, float z, float a, StepPoint& point) {
    const PositionSteps steps = StepsOfPosition(x, y, z, a);
    if (!steps.ok()) return false;
    point = {steps.x, steps.z, steps.y, steps.a};
    return true;
}

// The decoder's own block (the block of the last move when the run's moves
// went out on their own) is that arc: same motion from the same start. (Its
// end words may have gone to where the tool was taken since.)
bool DecodersBlock(const std::shared_ptr<const ArcPath>& arc) {
    const InterpState& s = gInterp;
    const LinkState& l = gLink;
    if (arc == nullptr || arc->Points.empty() || s.ModalMotionCode != arc->GCode) return false;
    StepPoint start;
    if (!StepsOf(s.LastXParam - l.XOffset, s.LastYParam - l.YOffset, s.LastZParam - l.ZOffset, 0, start))
        return false;
    return Near(arc->Points.front(), start.data(), 3);
}

double AngleOf(const ArcPath& arc, const PlaneIndices& p, const int32_t* at) {
    return std::atan2(static_cast<double>(at[p.b]) - arc.Centre[p.b], static_cast<double>(at[p.a]) - arc.Centre[p.a]);
}

// An angle brought into (-pi, pi].
double Wrapped(double angle) {
    while (angle > kPi) angle -= 2 * kPi;
    while (angle <= -kPi) angle += 2 * kPi;
    return angle;
}

// The tool stands on the circle the board cut, between the arc's start and
// its end (seen from the centre, the way the arc goes, which its chords
// tell).
bool OnBoardArc(const ArcPath& arc, const int32_t* at) {
    const std::vector<StepPoint>& points = arc.Points;
    const PlaneIndices p = IndicesOf(arc.Plane);
    const StepPoint& start = points.front();
    if (std::llabs(static_cast<int64_t>(at[p.third]) - start[p.third]) > kOffPathSteps ||
        (PathAxisCount() > 3 && std::llabs(static_cast<int64_t>(at[3]) - start[3]) > kOffPathSteps))
        return false;
    const double radius = std::hypot(static_cast<double>(start[p.a]) - arc.Centre[p.a],
                                     static_cast<double>(start[p.b]) - arc.Centre[p.b]);
    const double toTool = std::hypot(static_cast<double>(at[p.a]) - arc.Centre[p.a],
                                     static_cast<double>(at[p.b]) - arc.Centre[p.b]);
    if (std::fabs(toTool - radius) > kOffPathSteps) return false;
    if (radius <= kOffPathSteps) return true;
    double sweep = 0;
    for (size_t i = 1; i <= arc.ArcEnd && i < points.size(); ++i)
        sweep += Wrapped(AngleOf(arc, p, points[i].data()) - AngleOf(arc, p, points[i - 1].data()));
    const double tolerance = kOffPathSteps / radius;
    double along = Wrapped(AngleOf(arc, p, at) - AngleOf(arc, p, start.data()));
    if (sweep < 0) along = -along;
    if (along < 0) along += 2 * kPi;
    return along <= std::fabs(sweep) + tolerance || along >= 2 * kPi - tolerance;
}

// A point's program coordinates (X, Y, Z, A).
bool ProgramAtSteps(const StepPoint& point, float* xyza) {
    const vb::Checked<float> x = StepsToDistX(point[0]);
    const vb::Checked<float> z = StepsToDistZ(point[1]);
    const vb::Checked<float> y = StepsToDistY(point[2]);
    if (!x.ok() || !y.ok() || !z.ok()) return false;
    const LinkState& l = gLink;
    xyza[0] = x.value + l.XOffset;
    xyza[1] = y.value + l.YOffset;
    xyza[2] = z.value + l.ZOffset;
    xyza[3] = StepsToDistA(point[3]) + l.AOffset;
    return true;
}

// The board's own arc from where the tool stands to (`x`, `y`, `z`, program
// coordinates) round the arc's circle, the way it is cut or back, at `feed`.
bool BoardArcFromTool(const ArcPath& arc, float x, float y, float z, float feed, bool back, bool noted,
                      BoardArcMove& move) {
    const LinkState& l = gLink;
    StepPoint at;
    if (!StepsOf(l.mxpos, l.mypos, l.mzpos, l.mapos, at)) return false;
    const PlaneIndices p = IndicesOf(arc.Plane);
    const PlaneAxes axes = AxesOf(arc.Plane);
    const auto endOf = [&](Axis axis) { return axis == Axis::X ? x : axis == Axis::Y ? y : z; };
    move = BoardArcMove{};
    move.plane = arc.Plane;
    move.endA = endOf(axes.a);
    move.endB = endOf(axes.b);
    move.centreA = arc.Centre[p.a] - at[p.a];
    move.centreB = arc.Centre[p.b] - at[p.b];
    move.clockwise = (arc.GCode == 2) != back;
    move.feed = feed;
    move.noted = noted;
    return true;
}

}  // namespace

std::shared_ptr<const ArcPath> ArcOfLastMove() {
    if (gInterp.NoLastMove != 0) return nullptr;
    if (const ContourMove* move = ToolsBlockInContour()) return move->Arc;
    // The moves went out on their own: the decoder stands at the tool's
    // block. The board's own arc notes no move of its own.
    const LinkState& l = gLink;
    if (!l.ContourMoves.empty() && DecodersBlock(l.ContourMoves.back().Arc)) return l.ContourMoves.back().Arc;
    if (DecodersBlock(l.LastArc)) return l.LastArc;
    return nullptr;
}

bool WayBackAlongArc(const ArcPath& arc, ArcWayBack& way) {
    way = ArcWayBack{};
    const LinkState& l = gLink;
    const std::vector<StepPoint>& points = arc.Points;
    StepPoint at;
    if (points.empty() || !StepsOf(l.mxpos, l.mypos, l.mzpos, l.mapos, at)) return false;
    // The board's circle ends where the straight pieces begin (the closing
    // move along the third axis); cut in chords, the path is all pieces.
    const size_t circleEnd = arc.BoardArc ? std::min(arc.ArcEnd, points.size() - 1) : 0;
    if (arc.BoardArc && OnBoardArc(arc, at.data())) {
        way.boardArc = !Near(points.front(), at.data());
        return true;
    }
    // At the start nothing is left to go back along (on a whole circle,
    // whose start is its end too, the tool there has cut nothing of it).
    if (Near(points.front(), at.data())) return true;
    // Back from the first piece the tool stands on, then round the board's
    // circle unless it ends where it began.
    for (size_t i = circleEnd + 1; i < points.size(); ++i) {
        ContourMove piece;
        std::copy(points[i - 1].begin(), points[i - 1].end(), piece.From);
        std::copy(points[i].begin(), points[i].end(), piece.To);
        if (StepsAlong(piece, at.data()) < 0) continue;
        for (size_t j = i; j-- > circleEnd;) {
            const StepPoint& from = way.straight.empty() ? at : way.straight.back();
            if (points[j] != from) way.straight.push_back(points[j]);
        }
        way.boardArc = arc.BoardArc && !Near(points[circleEnd], points.front().data());
        return true;
    }
    return false;
}

bool TargetsAtSteps(const StepPoint& point) {
    float at[4];
    if (!ProgramAtSteps(point, at)) return false;
    LinkState& l = gLink;
    l.XTarget = at[0];
    l.YTarget = at[1];
    l.ZTarget = at[2];
    l.ATarget = at[3];
    return true;
}

bool BoardArcBack(const ArcPath& arc, float x, float y, float z, float feed, BoardArcMove& move) {
    return BoardArcFromTool(arc, x, y, z, feed, true, false, move);
}

bool OnTheBoardsArc(const ArcPath& arc, const int32_t* at) {
    return arc.BoardArc && !arc.Points.empty() && OnBoardArc(arc, at);
}

bool BoardArcOn(const ArcPath& arc, float feed, BoardArcMove& move) {
    float end[4];
    return arc.ArcEnd < arc.Points.size() && ProgramAtSteps(arc.Points[arc.ArcEnd], end) &&
           BoardArcFromTool(arc, end[0], end[1], end[2], feed, false, true, move);
}

std::vector<ContourMove> ArcChordMoves(const ContourMove& block) {
    std::vector<ContourMove> chords;
    if (block.Arc == nullptr) return chords;
    const std::vector<StepPoint>& points = block.Arc->Points;
    for (size_t i = 1; i < points.size(); ++i) {
        if (points[i] == points[i - 1]) continue;
        ContourMove chord = block;
        chord.Buffered = false;
        std::copy(points[i - 1].begin(), points[i - 1].end(), chord.From);
        std::copy(points[i].begin(), points[i].end(), chord.To);
        chords.push_back(chord);
    }
    return chords;
}

void NoteArcChords(const std::shared_ptr<const ArcPath>& arc) {
    std::vector<ContourMove>& moves = gLink.ContourMoves;
    if (arc == nullptr || arc->BoardArc) return;
    const auto noted = std::find_if(moves.begin(), moves.end(), [&](const ContourMove& m) { return m.Arc == arc; });
    if (noted == moves.end()) return;
    std::vector<ContourMove> chords = ArcChordMoves(*noted);
    moves = std::move(chords);
    // The blocks read ahead of the arc are no longer noted: whatever the run
    // carried out after them is no place to go on from.
    gLink.CarriedOutPlace = nullptr;
    gLink.ContourMoveAt = 0;
    gLink.ContourMoveDone = 0;
    gLink.ContourMovesSeenThrough = 0;
}

}  // namespace qv
