#include "app/interp/stopped_block.h"

#include <cstddef>
#include <memory>
#include <string>

#include "app/config/error_handler.h"
#include "app/config/state.h"
#include "app/display/kept_path.h"
#include "app/display/modal_status.h"
#include "app/display/state.h"
#include "app/interp/block_decoder.h"
#include "app/interp/state.h"
#include "app/link/arc_path.h"
#include "app/link/controller_arc.h"
#include "app/link/linear_move.h"
#include "app/link/run_control.h"
#include "app/link/state.h"
#include "app/link/step_conversion.h"
#include "app/link/tool_position.h"
#include "app/program/program_store.h"
#include "app/vb/vb.h"

namespace qv {

namespace {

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

// The board's own arc on from where the tool stands to the arc's end, at
// the block's feed; the third axis and A stay where the tool stands.
void CutRestOfBoardArc(const ArcPath& arc, float feed) {
    if (!RunInProgress() || gMotion.MoveStop != 0) return;
    BoardArcMove move;
    if (!BoardArcOn(arc, feed, move)) return;
    TargetsAtTool();
    const ArcCut cut = CutBoardArc(move);
    if (cut.error == 0) return;
    if (ErrorHandler(static_cast<int16_t>(cut.error), "mnuRunCont_Click ( )", vb::ErrorDescription(cut.error)))
        StopRun();
}

}  // namespace

void PutBackBlockPlace(const BlockPlace& place) {
    if (vb::UCase(place.Units) != vb::UCase(gParams.Units)) SetUnits(place.Units.c_str());
    static_cast<DecoderPlace&>(gInterp) = place.decoder;
    LinkState& l = gLink;
    l.XOffset = place.Offset[0];
    l.YOffset = place.Offset[1];
    l.ZOffset = place.Offset[2];
    l.AOffset = place.Offset[3];
    gDisplay.lblFeedRateStat = place.FeedLabel;
}

std::shared_ptr<const BlockPlace> PutBackTheToolsBlock() {
    const ContourMove* last = ToolsBlockInContour();
    if (last == nullptr || last->Place == nullptr) return nullptr;
    // Held here: the window's events, let in while the labels change, may
    // let the noted moves go.
    const std::shared_ptr<const BlockPlace> place = last->Place;
    const size_t drawn = last->Drawn;
    // The run's own program, whose line the place names, back in the store
    // from a subroutine or chained file read ahead; a file other than the
    // one in the store cannot be put back (its lines are gone).
    if (place->StoreFile.empty()) RestoreMainProgram();
    PutBackBlockPlace(*place);
    const InterpState& s = gInterp;
    LinkState& l = gLink;
    l.XTarget = s.XParam;
    l.YTarget = s.YParam;
    l.ZTarget = s.ZParam;
    l.ATarget = s.AParam;
    if (l.PositionUnconfirmed != 0) ProgramAtTool();
    DrawKeptPathUpTo(drawn);
    UpdateModeDisplay();
    return place;
}

StoppedBlock FindStoppedBlockInItsUnits() {
    const StoppedBlock stopped = FindStoppedBlock();
    if (!stopped.known || stopped.block.Place == nullptr) return stopped;
    const std::string& units = stopped.block.Place->Units;
    if (vb::UCase(units) == vb::UCase(gParams.Units)) return stopped;
    SetUnits(units.c_str());
    return FindStoppedBlock();
}

void FinishStoppedBlock(const StoppedBlock& stopped) {
    InterpState& s = gInterp;
    if (stopped.block.Place != nullptr) PutBackBlockPlace(*stopped.block.Place);
    // Each move on its own, watched to its end: a buffer opened for them
    // would be thrown away unexecuted by the run that goes on after them.
    const int16_t contour = gLink.ContinuousContour;
    gLink.ContinuousContour = 0;
    size_t made = 0;
    bool finished = stopped.rest.empty();
    if (stopped.boardArc != nullptr) CutRestOfBoardArc(*stopped.boardArc, stopped.block.FeedRate);
    for (size_t i = 0; i < stopped.rest.size() && RunInProgress() && gMotion.MoveStop == 0; ++i) {
        const ContourMove& move = stopped.rest[i];
        s.GCode = move.GCode;
        s.FeedRate = move.FeedRate;
        s.VRate = move.VRate;
        TargetAtEndOf(move, i + 1 == stopped.rest.size());
        made = i;
        RunMoveStep(gMotion.DiagMoveStatus);
        PlaceNotedMoves(stopped.block.Place);
        finished = i + 1 == stopped.rest.size() && gLink.ContourMovesSeenThrough != 0;
        // The blocks carried out after it stay carried out: a stop on these
        // moves goes on after them as well.
        if (stopped.after != stopped.block.Place) NoteBlockCarriedOut(stopped.after);
    }
    // Stopped short of the block's end: each finishing move noted only
    // itself, from where it began, but the tool still stands on the block's
    // path, the whole of it. A retract to the block's start, or a stop on the
    // way back there, leaves it on that path for the next Continue.
    if (!finished && stopped.path.size() >= stopped.rest.size()) {
        NoteBlockPath(stopped.path, stopped.path.size() - stopped.rest.size() + made);
        // Still done: the blocks carried out after it.
        if (stopped.after != stopped.block.Place) NoteBlockCarriedOut(stopped.after);
    }
    gLink.ContinuousContour = contour;
    s.GCode = stopped.block.GCode;
    if (stopped.after != nullptr && stopped.after != stopped.block.Place && RunInProgress() &&
        gMotion.MoveStop == 0) {
        PutBackBlockPlace(*stopped.after);
        // The block read again starts from where the tool now stands, over
        // its hole at the height it began: its first move goes across from
        // there, never down.
        if (stopped.again) TargetsAtTool();
    }
}

}  // namespace qv
