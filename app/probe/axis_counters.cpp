#include "app/probe/axis_counters.h"

#include "app/config/error_handler.h"
#include "app/display/readout.h"
#include "app/display/tool_marker.h"
#include "app/interp/state.h"
#include "app/link/accumulated_errors.h"
#include "app/link/command_channel.h"
#include "app/link/command_set.h"
#include "app/link/counter_load.h"
#include "app/link/counter_reads.h"
#include "app/link/encoder_sync.h"
#include "app/link/position_setting.h"
#include "app/link/state.h"
#include "app/link/tool_position.h"
#include "app/probe/probe_job.h"
#include "app/probe/probe_search.h"
#include "app/prompts/wait_time.h"
#include "app/vb/vb.h"

namespace qv {

void SetAxisCounter(const std::string& axis, float value) {
    const std::string letter = vb::UCase(axis.substr(0, 1));
    if (letter != "X" && letter != "Y" && letter != "Z") return;
    // The counters are loaded with where the machine stands: a load while a
    // step is still under way would be off by the step.
    WaitUntilStill();
    // Cancelled while the machine settled (the program ending among others):
    // where it stands is no found edge.
    if (SearchCancelled()) return;
    // The other axes are loaded as the board reports them: not from a
    // position it has not confirmed since a move given up on.
    if (!ConfirmPositionBeforeMove()) return;
    if (letter == "Z") {
        std::string z = "Z";
        ZeroAxis(z);
    } else {
        LoadAxisCounters(letter, value);
    }
    ReadCounters();
    WaitTime(0.1f, 1);
    ReadCounters();
    UpdateDRO(1);
}

void LoadAxisCounters(const std::string& axis, float value) {
    LinkState& l = gLink;
    if (axis == "X") l.mxpos = value;
    if (axis == "Y") l.mypos = value;
    if (axis == "Z") l.mzpos = value;
    l.XOffset = l.YOffset = l.ZOffset = l.AOffset = 0;
    l.XTarget = l.mxpos;
    l.YTarget = l.mypos;
    l.ZTarget = l.mzpos;
    l.ATarget = l.mapos;
    InterpState& i = gInterp;
    i.XParam = l.mxpos;
    i.YParam = l.mypos;
    i.ZParam = l.mzpos;
    i.AParam = l.mapos;
    ShowToolPosition();
    // A position, not a move: its steps take no part in the rounding carry,
    // which is cleared anyway once the counters hold it.
    const PositionSteps steps = StepsOfPosition(l.mxpos, l.mypos, l.mzpos, l.mapos);
    if (!steps.ok()) {
        ErrorHandler(static_cast<int16_t>(steps.error), "LoadAxisCounters ( )", vb::ErrorDescription(steps.error));
        return;
    }
    SendAndGet(BuildCommand("l", {steps.x, steps.z, steps.y, steps.a}));
    ClearAccumulatedErrors();
    SyncPelorin();
    UpdateDRO(1);
}

}  // namespace qv
