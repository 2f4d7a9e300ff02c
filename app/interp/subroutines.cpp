#include "app/interp/subroutines.h"

#include "app/display/modal_status.h"
#include "app/interp/run_control.h"
#include "app/interp/state.h"
#include "app/screen.h"

namespace qv {

namespace {

constexpr int16_t kMaxSubDepth = 21;  // five entries a call: five nested calls

}  // namespace

// Calls and chains come with the subroutine files; until then G25 and G95
// are passed over as blocks without an action are.
void dosubcall() {}
void ChainFile() {}

void PushSubContext() {
    InterpState& s = gInterp;
    if (s.SubDepth >= kMaxSubDepth) {
        MsgBox("Error: Subs nested too deep!", vbExclamation, kSystemMessage);
        StopRun();
        return;
    }
    for (int32_t value : {s.CurLine, static_cast<int32_t>(s.IncrementalMode), static_cast<int32_t>(s.ArcCenterMode),
                          static_cast<int32_t>(s.Plane), s.BlockRepeatCount})
        s.SubStack[++s.SubDepth] = value;
    s.BlockRepeatCount = 0;
}

void SubReturn() {
    InterpState& s = gInterp;
    if (s.SubDepth < 1) {
        MsgBox("Error: M17 Subroutine Return without G25 Subroutine Call!", vbExclamation, kSystemMessage);
        StopRun();
        return;
    }
    s.BlockRepeatCount = s.SubStack[s.SubDepth--];
    s.Plane = static_cast<int16_t>(s.SubStack[s.SubDepth--]);
    s.ArcCenterMode = static_cast<int16_t>(s.SubStack[s.SubDepth--]);
    s.IncrementalMode = static_cast<int16_t>(s.SubStack[s.SubDepth--]);
    s.CurLine = s.SubStack[s.SubDepth--];
    UpdateModeDisplay();
}

}  // namespace qv
