#include "app/link/set_position_g92.h"

#include "app/display/readout.h"
#include "app/display/state.h"
#include "app/interp/state.h"
#include "app/link/state.h"

namespace qv {

void SetPositionG92() {
    const bool machine = gDisplay.MachineMode == 1;
    const InterpState& s = gInterp;
    struct Axis {
        int16_t given;
        float word, position;
        float& offset;
    } axes[] = {
        {s.XParamGiven, s.XParam, machine ? gLink.mxpos : gDisplay.XGraphPos, gLink.XOffset},
        {s.YParamGiven, s.YParam, machine ? gLink.mypos : gDisplay.YGraphPos, gLink.YOffset},
        {s.ZParamGiven, s.ZParam, machine ? gLink.mzpos : gDisplay.ZGraphPos, gLink.ZOffset},
        {s.AParamGiven, s.AParam, machine ? gLink.mapos : gDisplay.AGraphPos, gLink.AOffset},
    };
    for (Axis& axis : axes)
        if (axis.given != 0) axis.offset = axis.word - axis.position;
    UpdateDRO(1);
}

}  // namespace qv
