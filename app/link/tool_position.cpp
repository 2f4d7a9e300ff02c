/*
 * Copies one known position of the tool into the separate places the program keeps it: the move
 * targets, the block words and the plotted point. Positions taken from the tool are machine
 * position plus offset, while the start positions come from gParams as they stand, with no offset
 * added. The small setters each fill one place, and the larger functions call them so that the
 * places cannot drift apart. Two flags in gLink tell ConfirmPositionBeforeMove whether the
 * counters must be read before that position is used.
 */
#include "app/link/tool_position.h"

#include "app/config/state.h"
#include "app/display/readout.h"
#include "app/display/state.h"
#include "app/display/tool_marker.h"
#include "app/interp/state.h"
#include "app/link/counter_reads.h"
#include "app/link/state.h"

namespace qv {

void TargetsAtTool() {
    gLink.XTarget = gLink.mxpos + gLink.XOffset;
    gLink.YTarget = gLink.mypos + gLink.YOffset;
    gLink.ZTarget = gLink.mzpos + gLink.ZOffset;
    gLink.ATarget = gLink.mapos + gLink.AOffset;
}

void BlockWordsAtTool(bool withA) {
    gInterp.XParam = gLink.mxpos + gLink.XOffset;
    gInterp.YParam = gLink.mypos + gLink.YOffset;
    gInterp.ZParam = gLink.mzpos + gLink.ZOffset;
    // Without withA the A word keeps its old value.
    if (withA) gInterp.AParam = gLink.mapos + gLink.AOffset;
}

void ProgramAtTool() {
    TargetsAtTool();
    BlockWordsAtTool(true);
}

void ProgramAndDrawnToolAtTool() {
    ProgramAtTool();
    ShowToolPosition();
}

void KeepLastReportedPosition() {
    // While this stays set in machine mode, ConfirmPositionBeforeMove answers false.
    gLink.PositionUnconfirmed = -1;
    ProgramAndDrawnToolAtTool();
    ShowLastReportedPosition();
}

bool ConfirmPositionBeforeMove() {
    if ((gLink.PositionUnconfirmed == 0 && gLink.PositionBeforeStop == 0) || gDisplay.MachineMode == 0) return true;
    // A counter reply that confirms the position takes the program and the
    // drawn tool to it (ParseCounterResponse); after a stop it is where the
    // board stopped, not the last poll before the stop.
    ReadCounters();
    // A position from before a stop only calls for the read above; the unconfirmed flag still set
    // after it is what refuses the move.
    if (gLink.PositionUnconfirmed != 0) return false;
    UpdateDRO(0);
    return true;
}

void TargetsAtStart() {
    const MachineParameterSet& p = gParams;
    gLink.XTarget = p.XStartPos;
    gLink.YTarget = p.YStartPos;
    gLink.ZTarget = p.ZStartPos;
    gLink.ATarget = p.AStartPos;
}

void BlockWordsAtStart() {
    const MachineParameterSet& p = gParams;
    gInterp.XParam = p.XStartPos;
    gInterp.YParam = p.YStartPos;
    gInterp.ZParam = p.ZStartPos;
    gInterp.AParam = p.AStartPos;
}

void PlotAtStart() {
    const MachineParameterSet& p = gParams;
    gDisplay.XPlotPos = p.XStartPos;
    gDisplay.YPlotPos = p.YStartPos;
    gDisplay.ZPlotPos = p.ZStartPos;
    gDisplay.APlotPos = p.AStartPos;
}

}  // namespace qv
