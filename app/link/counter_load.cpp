#include "app/link/counter_load.h"

#include "app/config/error_handler.h"
#include "app/link/command_channel.h"
#include "app/link/command_set.h"
#include "app/link/state.h"
#include "app/link/step_conversion.h"

namespace qv {

PositionSteps StepsOfPosition(float x, float y, float z, float a) {
    const int16_t inhibit = gAccumErrors.InhibitCalcs;
    gAccumErrors.InhibitCalcs = -1;
    PositionSteps steps;
    const vb::Checked<int32_t> sx = DistToStepsX(x);
    const vb::Checked<int32_t> sy = DistToStepsY(y);
    const vb::Checked<int32_t> sz = DistToStepsZ(z);
    steps.a = DistToStepsA(a);
    gAccumErrors.InhibitCalcs = inhibit;
    for (const auto* s : {&sx, &sy, &sz})
        if (!s->ok()) {
            steps.error = s->error;
            return steps;
        }
    steps.x = sx.value;
    steps.y = sy.value;
    steps.z = sz.value;
    return steps;
}

bool LoadCounters(float x, float y, float z, float a, const char* procName) {
    const PositionSteps steps = StepsOfPosition(x, y, z, a);
    if (!steps.ok()) {
        ErrorHandler(static_cast<int16_t>(steps.error), procName, vb::ErrorDescription(steps.error));
        return false;
    }
    SendAndGet(LoadCountersCommand(steps.x, steps.y, steps.z, steps.a));
    return true;
}

}  // namespace qv
