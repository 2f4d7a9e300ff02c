/*
 * Carries the operator's answer and single-step choice from the dialog model into gInterp. Load
 * must run before AskYesNo, which sets no answer itself.
 */
#include "app/prompts/yes_no_dialog.h"

#include "app/interp/state.h"
#include "app/interp/view.h"
#include "app/screen.h"
#include "platform/dialogs.h"

namespace qv {

void YesNoDialog::Load() {
    gInterp.DialogAnswer = vbNo;
    chkSingleStepMode = gInterp.SingleStep == 1;
}

void YesNoDialog::Yes() {
    gInterp.DialogAnswer = vbYes;
    gInterp.SingleStep = chkSingleStepMode ? 1 : 0;
    closeRequested_ = true;
}

// The check box is ignored here: even ticked, it leaves SingleStep 0.
void YesNoDialog::No() {
    gInterp.DialogAnswer = vbNo;
    gInterp.SingleStep = 0;
    closeRequested_ = true;
}

void AskYesNo(YesNoDialog& dialog) {
    // Loaded, the answer is No: what a closed window answers.
    if (NobodyToAnswer()) return;
    gScreen.yesNoDialog->ShowModal(dialog);
}

}  // namespace qv
