#include "app/interp/canned_cycles.h"

#include <cmath>

#include "app/display/tool_path.h"
#include "app/interp/cycle_moves.h"
#include "app/interp/dwell.h"
#include "app/interp/multi_pass_cycles.h"
#include "app/interp/parameter_words.h"
#include "app/interp/state.h"
#include "app/link/state.h"

namespace qv {

void DoCycle() {
    InterpState& s = gInterp;
    switch (s.ModalMotionCode) {
        case 77: case 78: MultiDepthCycle_G77_G78(s.ModalMotionCode); return;
        case 79:
            s.CycleRapidToHole = 0;
            s.CycleRetractAtEnd = -1;
            MultiDepthCycle();
            return;
        case 80:
            s.ModalMotionCode = 1;
            s.IParam = s.JParam = s.KParam = s.QParam = 0;
            s.CycleDepth = 0;
            s.CycleDepthKind = 0;
            return;
        case 81: UpDownCycle(1, 0, 0); return;
        case 82: UpDownCycle(1, 0, 1); return;
        case 83:
            s.CycleRapidToHole = -1;
            s.CycleRetractAtEnd = 0;
            MultiDepthCycle();
            return;
        case 85: UpDownCycle(1, 1, 0); return;
        case 87:
            s.CycleRapidToHole = -1;
            s.CycleRetractAtEnd = -1;
            MultiDepthCycle();
            return;
        case 89: UpDownCycle(1, 1, 1); return;
        default: return;  // G84, G86, G88 stay modal and move nothing
    }
}

void UpDownCycle(int16_t downCode, int16_t upCode, int16_t dwellFlag) {
    InterpState& s = gInterp;
    StartCycle();
    if (!ReadVars()) return;
    // The Z word is the depth below the start height; its sign does not count.
    s.ZParam = s.IncrementalMode != 0 ? std::fabs(s.ZParam - s.LastZParam) : std::fabs(s.ZParam - gLink.ZOffset);
    float depth = s.ZParam;
    if (depth == 0 || s.ZParamGiven == 0) {
        depth = StoredCycleDepth(0);
        if (depth == 0) {
            CycleBlockError(" Z Parameter missing or equal to zero. \r use 'Z' to specify depth of hole! ");
            return;
        }
    }
    s.NewCycleDepth = depth;

    gLink.XTarget = s.XParam;
    gLink.YTarget = s.YParam;
    CycleMove(0);
    if (!CycleRunning() || CycleMoveStopped()) return;
    CycleStepPause();

    gLink.ZTarget = s.LastZParam - depth - s.CycleClearance;
    CycleMove(downCode);
    if (!CycleRunning() || CycleMoveStopped()) return;
    CycleStepPause();

    if (dwellFlag != 0) DwellCommand(s.CurrentBlock);

    gLink.ZTarget = s.LastZParam;
    CycleMove(upCode);
    if (!CycleRunning()) return;

    s.ZParam = s.LastZParam;
    StoreCycleDepth(0);
    ShowToolPosition();
}

}  // namespace qv
