#include "app/probe/centre_result_dialog.h"

#include "app/interp/state.h"
#include "app/mainwin/view.h"
#include "app/prompts/yes_no_dialog.h"
#include "app/screen.h"

namespace qv {

int16_t AskResetOrLog(const std::string& caption, const std::string& text, const std::string& logLine) {
    YesNoDialog dialog;
    dialog.Load();
    dialog.Caption = caption;
    dialog.lblMessageTall = true;
    dialog.chkSingleStepModeVisible = false;
    dialog.lblMessage = text;
    dialog.cmdYesCaption = "Reset";
    dialog.cmdNoCaption = "Log";
    InterpState& i = gInterp;
    i.DialogAnswer = 2;
    // The dialog's No switches single-step mode off; logging a centre has
    // nothing to do with how a program runs.
    const int16_t singleStep = i.SingleStep;
    AskYesNo(dialog);
    i.SingleStep = singleStep;
    if (i.DialogAnswer == vbNo) {
        ProgramEditor& editor = *gScreen.editor;
        editor.Select(editor.TextLength(), 0);
        editor.ReplaceSel("\r\n" + logLine);
    }
    return i.DialogAnswer;
}

}  // namespace qv
