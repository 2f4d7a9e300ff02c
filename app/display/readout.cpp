#include "app/display/readout.h"

#include "app/config/state.h"
#include "app/vb/vb.h"
#include "app/display/state.h"
#include "app/display/view.h"
#include "app/link/state.h"
#include "app/screen.h"
#include "platform/clock.h"

namespace qv {

void UpdateDRO(int16_t pump) {
    const bool machine = gDisplay.MachineMode == 1;
    const float x = (machine ? gLink.mxpos : gDisplay.XGraphPos) + gLink.XOffset;
    const float y = (machine ? gLink.mypos : gDisplay.YGraphPos) + gLink.YOffset;
    const float z = (machine ? gLink.mzpos : gDisplay.ZGraphPos) + gLink.ZOffset;
    const float a = (machine ? gLink.mapos : gDisplay.AGraphPos) + gLink.AOffset;
    const char* pattern = vb::UCase(gParams.Units) == "M" ? "##0.000" : "#0.0000";
    gDisplay.lblCounterX = vb::Format(x, pattern);
    gDisplay.lblCounterY = vb::Format(y, pattern);
    gDisplay.lblCounterZ = vb::Format(z, pattern);
    gDisplay.lblCounterA = vb::Format(a, pattern);
    if (machine) {
        gDisplay.XGraphPos = x;
        gDisplay.YGraphPos = y;
        gDisplay.ZGraphPos = z;
    }
    gScreen.display->DisplayChanged();
    if (pump != 0) PumpEvents();
}

}  // namespace qv
