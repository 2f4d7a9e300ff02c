#include "app/interp/run_prompts.h"

#include <cmath>

#include "app/config/state.h"
#include "app/display/run_state.h"
#include "app/display/state.h"
#include "app/interp/state.h"
#include "app/link/controller_startup.h"
#include "app/link/state.h"
#include "app/mainwin/state.h"
#include "app/screen.h"
#include "app/vb/vb.h"
#include "platform/clock.h"

namespace qv {

namespace {

// One motor step of an axis in the current units; an axis without a scale,
// or with a step below 0.00001, counts 0.00001.
double OneStep(float stepsPerRev, float screwPitch) {
    const double perUnit = double(stepsPerRev) * double(screwPitch);
    double step = perUnit > 0 ? 1.0 / perUnit : 0;
    if (vb::UCase(gParams.Units) == "M") step *= 25.4;
    return step < 0.00001 ? 0.00001 : step;
}

bool ToolAwayFromStart() {
    const MachineParameterSet& p = gParams;
    return std::fabs(double(gLink.mxpos) - p.XStartPos) >= OneStep(p.XStepsPerRev, p.XScrewPitch) ||
           std::fabs(double(gLink.mypos) - p.YStartPos) >= OneStep(p.YStepsPerRev, p.YScrewPitch) ||
           std::fabs(double(gLink.mzpos) - p.ZStartPos) >= OneStep(p.ZStepsPerRev, p.ZScrewPitch) ||
           std::fabs(double(gLink.mapos) - p.AStartPos) >= 0.001;
}

}  // namespace

void PromptReturnToStart() {
    if (gDisplay.MachineMode == 0) return;
    if (!ToolAwayFromStart()) return;
    Clock& clock = GetClock();
    const double asked = clock.MonotonicSeconds();
    const int answer = MsgBox("Tool not at start. Auto return to start?", vbYesNoCancel + vbQuestion, kSystemMessage);
    gInterp.WaitForUserTime += static_cast<float>(clock.MonotonicSeconds() - asked);
    if (answer == vbYes) {
        JogOff();
        // The return itself is the M-code executor's M25, which comes with
        // the decoder; until then the tool stays where it is.
        gInterp.MCode = 25;
    } else if (answer == vbNo) {
        ApplyMachineParams();
    } else {
        gMainWin.Tag.clear();
        CleanUp(1);
    }
}

}  // namespace qv
