#include "app/link/start_position.h"

#include "app/config/state.h"
#include "app/display/state.h"
#include "app/interp/state.h"
#include "app/link/accumulated_errors.h"
#include "app/link/counter_load.h"
#include "app/link/state.h"

namespace qv {

void InitStartPosition() {
    const MachineParameterSet& p = gParams;
    gLink.XOffset = gLink.YOffset = gLink.ZOffset = gLink.AOffset = 0;
    gInterp.XParam = gInterp.LastXParam = gLink.mxpos = gLink.XTarget = p.XStartPos;
    gInterp.YParam = gInterp.LastYParam = gLink.mypos = gLink.YTarget = p.YStartPos;
    gInterp.ZParam = gInterp.LastZParam = gLink.mzpos = gLink.ZTarget = p.ZStartPos;
    gInterp.AParam = gInterp.LastAParam = gLink.mapos = gLink.ATarget = p.AStartPos;
    LoadCounters(gLink.mxpos, gLink.mypos, gLink.mzpos, gLink.mapos, "InitStartPosition ( )");
    ClearAccumulatedErrors();
    gDisplay.XGraphPos = gDisplay.XPlotPos = p.XStartPos;
    gDisplay.YGraphPos = gDisplay.YPlotPos = p.YStartPos;
    gDisplay.ZGraphPos = gDisplay.ZPlotPos = p.ZStartPos;
    gDisplay.AGraphPos = gDisplay.APlotPos = p.AStartPos;
}

}  // namespace qv
