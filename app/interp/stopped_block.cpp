#include "app/interp/stopped_block.h"

#include <cstddef>

#include "app/interp/state.h"
#include "app/link/linear_move.h"
#include "app/link/state.h"
#include "app/link/step_conversion.h"

namespace qv {

namespace {

void ReadUpTo(const ContourMove& block) {
    InterpState& s = gInterp;
    LinkState& l = gLink;
    l.XOffset = block.Offset[0];
    l.YOffset = block.Offset[1];
    l.ZOffset = block.Offset[2];
    l.AOffset = block.Offset[3];
    s.CurLine = block.Line;
    if (block.Line >= 1 && block.Line <= s.ProgLineCount) s.CurrentBlock.assign(s.ProgLines[block.Line]);
    s.XParam = block.BlockEnd[0] + block.Offset[0];
    s.YParam = block.BlockEnd[1] + block.Offset[1];
    s.ZParam = block.BlockEnd[2] + block.Offset[2];
    s.AParam = block.BlockEnd[3] + block.Offset[3];
    s.LastXParam = block.BlockStart[0] + block.Offset[0];
    s.LastYParam = block.BlockStart[1] + block.Offset[1];
    s.LastZParam = block.BlockStart[2] + block.Offset[2];
    s.LastAParam = block.BlockStart[3] + block.Offset[3];
    s.GCode = block.GCode;
    s.ModalMotionCode = block.ModalMotionCode;
    s.FeedRate = block.FeedRate;
    s.VRate = block.VRate;
    s.IncrementalMode = block.IncrementalMode;
    s.Plane = block.Plane;
    s.ArcCenterMode = block.ArcCenterMode;
    s.BlockRepeatCount = block.BlockRepeatCount;
}

// Where a move ends, as a target (program coordinates): the block's own end
// for its last move, else the step position it ends at.
void TargetAtEndOf(const ContourMove& move, bool lastOfBlock) {
    LinkState& l = gLink;
    float end[4] = {move.BlockEnd[0], move.BlockEnd[1], move.BlockEnd[2], move.BlockEnd[3]};
    if (!lastOfBlock) {
        const vb::Checked<float> x = StepsToDistX(move.To[0]);
        const vb::Checked<float> z = StepsToDistZ(move.To[1]);
        const vb::Checked<float> y = StepsToDistY(move.To[2]);
        if (x.ok()) end[0] = x.value;
        if (y.ok()) end[1] = y.value;
        if (z.ok()) end[2] = z.value;
        end[3] = StepsToDistA(move.To[3]);
    }
    l.XTarget = end[0] + l.XOffset;
    l.YTarget = end[1] + l.YOffset;
    l.ZTarget = end[2] + l.ZOffset;
    l.ATarget = end[3] + l.AOffset;
}

}  // namespace

void FinishStoppedBlock(const StoppedBlock& stopped) {
    InterpState& s = gInterp;
    ReadUpTo(stopped.block);
    // Each move on its own, watched to its end: a buffer opened for them
    // would be thrown away unexecuted by the run that goes on after them.
    const int16_t contour = gLink.ContinuousContour;
    gLink.ContinuousContour = 0;
    for (size_t i = 0; i < stopped.rest.size() && RunInProgress() && gMotion.MoveStop == 0; ++i) {
        const ContourMove& move = stopped.rest[i];
        s.GCode = move.GCode;
        s.FeedRate = move.FeedRate;
        s.VRate = move.VRate;
        TargetAtEndOf(move, i + 1 == stopped.rest.size());
        RunMoveStep(gMotion.DiagMoveStatus);
    }
    gLink.ContinuousContour = contour;
    s.GCode = stopped.block.GCode;
}

}  // namespace qv
