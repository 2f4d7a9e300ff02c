#include "app/prompts/stop_dialog.h"

#include "app/interp/state.h"
#include "app/link/state.h"

namespace qv {

void StopDialog::Load() { chkSingleStepMode = gInterp.SingleStep == 1; }

void StopDialog::ShowComment(const std::string& text) {
    lblAdditionalMsg = text;
    const int grow = lblAdditionalMsgHeight;
    Height += grow;
    chkSingleStepModeTop += grow;
    cmdContTop += grow;
    cmdStopTop += grow;
}

void StopDialog::Continue() {
    gInterp.SingleStep = chkSingleStepMode ? 1 : 0;
    closeRequested_ = true;
}

void StopDialog::Stop() {
    gInterp.SingleStep = 0;
    gMotion.SpecialMoveMode = 0;
    gInterp.ProgramRunning = 0;
    stopped_ = true;
    closeRequested_ = true;
}

}  // namespace qv
