#include "app/link/start_position.h"

#include <string>

#include "app/config/error_handler.h"
#include "app/config/state.h"
#include "app/display/state.h"
#include "app/interp/state.h"
#include "app/link/accumulated_errors.h"
#include "app/link/command_channel.h"
#include "app/link/command_set.h"
#include "app/link/state.h"
#include "app/link/step_conversion.h"

namespace qv {

bool LoadCountersWithMachinePosition(const char* procName) {
    const auto x = DistToStepsX(gLink.mxpos);
    const auto y = DistToStepsY(gLink.mypos);
    const auto z = DistToStepsZ(gLink.mzpos);
    for (const auto* steps : {&x, &y, &z}) {
        if (!steps->ok()) {
            ErrorHandler(static_cast<int16_t>(steps->error), std::string(procName) + " ( )",
                         vb::ErrorDescription(steps->error));
            return false;
        }
    }
    DriverSend(LoadCountersCommand(x.value, y.value, z.value, DistToStepsA(gLink.mapos)));
    DriverGet("", "L", false, true);
    return true;
}

void InitStartPosition() {
    const MachineParameterSet& p = gParams;
    gLink.XOffset = gLink.YOffset = gLink.ZOffset = gLink.AOffset = 0;
    gInterp.XParam = gInterp.LastXParam = gLink.mxpos = gLink.XTarget = p.XStartPos;
    gInterp.YParam = gInterp.LastYParam = gLink.mypos = gLink.YTarget = p.YStartPos;
    gInterp.ZParam = gInterp.LastZParam = gLink.mzpos = gLink.ZTarget = p.ZStartPos;
    gInterp.AParam = gInterp.LastAParam = gLink.mapos = gLink.ATarget = p.AStartPos;
    LoadCountersWithMachinePosition("InitStartPosition");
    ClearAccumulatedErrors();
    gDisplay.XGraphPos = gDisplay.XPlotPos = p.XStartPos;
    gDisplay.YGraphPos = gDisplay.YPlotPos = p.YStartPos;
    gDisplay.ZGraphPos = gDisplay.ZPlotPos = p.ZStartPos;
    gDisplay.AGraphPos = gDisplay.APlotPos = p.AStartPos;
}

}  // namespace qv
