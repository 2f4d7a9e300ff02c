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
    // A run stopped here did not reach its end: it is reported and logged as
    // stopped and has not tested the program (a typed M00 runs in no run).
    if (gInterp.ProgramRunning != 0) gInterp.gProgramCancelled = -1;
    gInterp.SingleStep = 0;
    gMotion.SpecialMoveMode = 0;
    gInterp.ProgramRunning = 0;
    stopped_ = true;
    closeRequested_ = true;
}

}  // namespace qv
