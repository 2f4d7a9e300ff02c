/*
 * Gives canned cycles their common steps: set the clearance, run one move to targets set
 * beforehand, then ask whether the run goes on or the move was cut short. Position reads first
 * close an open contour, then take machine counters, or the drawing's coordinates in graphics-only
 * mode. One stored depth is shared and tagged with the kind of cycle that left it.
 */
#include "app/interp/cycle_moves.h"

#include <cmath>

#include "app/config/state.h"
#include "app/display/state.h"
#include "app/interp/block_decoder.h"
#include "app/interp/pause_dialog.h"
#include "app/interp/state.h"
#include "app/link/linear_move.h"
#include "app/link/run_control.h"
#include "app/link/speed_limits.h"
#include "app/link/state.h"
#include "app/link/step_conversion.h"
#include "app/screen.h"

namespace qv {

float StartCycle() {
    gInterp.CycleClearance = InchToUnits(0.05f, gParams.Units);
    return InchToUnits(1.01f, gParams.Units);
}

void CycleMove(int16_t gcode) {
    gInterp.GCode = gcode;
    RunMoveStep(gMotion.DiagMoveStatus);
}

bool CycleRunning() { return RunInProgress(); }

bool CycleMoveStopped() { return gMotion.MoveStop != 0; }

void CycleStepPause() {
    if (gInterp.SingleStep == 1 && gInterp.CannedCycleSingleStep != 0) ShowKeyPause();
}

void CycleBlockError(const std::string& text) {
    MsgBox(text, vbExclamation, kSystemMessage);
    StopRun();
}

bool GraphicsOnly() { return gDisplay.GraphicsMode == 1 && gDisplay.MachineMode == 0; }

bool EndContourToRead() {
    // Built before the contour is ended, so that the check spans the moves finished by that call.
    const RunEndCheck run;
    if (!GraphicsOnly()) EndOpenContour();
    return !run.Ended();
}

float ProgramPosition(char axis) {
    EndContourToRead();
    const bool drawn = GraphicsOnly();
    switch (axis) {
        case 'X': return (drawn ? gDisplay.XGraphPos : gLink.mxpos) + gLink.XOffset;
        case 'Y': return (drawn ? gDisplay.YGraphPos : gLink.mypos) + gLink.YOffset;
        default: return (drawn ? gDisplay.ZGraphPos : gLink.mzpos) + gLink.ZOffset;
    }
}

float MachineZ() {
    EndContourToRead();
    return GraphicsOnly() ? gDisplay.ZGraphPos : gLink.mzpos;
}

bool AtPosition(char axis, float position, float value) {
    const vb::Checked<float> step = axis == 'X'   ? StepsToDistX(1)
                                    : axis == 'Y' ? StepsToDistY(1)
                                    : axis == 'A' ? vb::Checked<float>{StepsToDistA(1)}
                                                  : StepsToDistZ(1);
    // An axis without steps per unit has no step to compare with.
    const float tolerance = step.ok() ? std::fabs(step.value) / 2 : 0.0f;
    // With a step of 0.001 the tolerance is 0.0005: 1.0004 counts as at 1, 1.0006 does not. The
    // test for 0 keeps an exact match true when the tolerance itself is 0.
    const float distance = std::fabs(position - value);
    return distance < tolerance || distance == 0;
}

float StoredCycleDepth(int16_t kind) {
    // A 0.5 left by kind 77 reads as 0 for kind 0.
    return gInterp.CycleDepthKind == kind ? gInterp.CycleDepth : 0.0f;
}

void StoreCycleDepth(int16_t kind) {
    gInterp.CycleDepth = gInterp.NewCycleDepth;
    gInterp.CycleDepthKind = kind;
}

}  // namespace qv
