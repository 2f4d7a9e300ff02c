#include "app/link/return_to_start.h"

#include "app/config/state.h"
#include "app/interp/state.h"
#include "app/link/linear_move.h"
#include "app/link/state.h"

namespace qv {

// One rapid move to the start; the axis order and the counter check come
// with homing.
void ReturnToStart(int16_t& status) {
    const MachineParameterSet& p = gParams;
    gLink.XOffset = gLink.YOffset = gLink.ZOffset = gLink.AOffset = 0;
    gLink.XTarget = p.XStartPos;
    gLink.YTarget = p.YStartPos;
    gLink.ZTarget = p.ZStartPos;
    gLink.ATarget = p.AStartPos;
    gInterp.GCode = 0;
    gInterp.ProgramRunning = -1;
    gMotion.SpecialMoveMode = 1;
    ExecuteLinearMove(status);
    gInterp.ProgramRunning = 0;
    gMotion.SpecialMoveMode = 0;
    gInterp.XParam = p.XStartPos;
    gInterp.YParam = p.YStartPos;
    gInterp.ZParam = p.ZStartPos;
    gInterp.AParam = p.AStartPos;
}

}  // namespace qv
