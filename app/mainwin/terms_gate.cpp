/*
 * Lets the program start when the marker file exists or there is no terms file; otherwise it shows
 * the terms modally and looks for the marker again. The window's events work on gMainWin.Terms,
 * where the tick enables OK and OK writes the marker.
 */
#include "app/mainwin/terms_gate.h"

#include "app/config/work_files.h"
#include "app/mainwin/state.h"
#include "app/mainwin/version.h"
#include "app/mainwin/view.h"
#include "app/screen.h"
#include "platform/atomic_write.h"
#include "platform/paths.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"

namespace qv {

namespace {

std::string MarkerPath() { return JoinPath(ProgramFolder(), "qvkwn.tac"); }
std::string TermsPath() { return JoinPath(ProgramFolder(), "TermCond.TXT"); }

void ShowError(const FileError& error) {
    MsgBox("Error: " + error.description, vbExclamation, kTermsTitle);
}

}  // namespace

bool TermsGatePasses() {
    if (FileExists(MarkerPath()) || !FileExists(TermsPath())) return true;
    ShowTermsWindow();
    // The file decides, not the way the window was closed: without a marker the answer counts as a
    // refusal.
    return FileExists(MarkerPath());
}

void ShowTermsWindow() {
    // A fresh form drops an earlier tick, so OK starts disabled at each showing.
    gMainWin.Terms = TermsForm{};
    std::string text;
    FileError error;
    if (ReadTextFile(TermsPath(), text, &error)) gMainWin.Terms.txtMessage = text;
    else ShowError(error);
    gScreen.terms->ShowModal();
}

void chkAgree_Click(bool checked) {
    gMainWin.Terms.chkAgree = checked ? -1 : 0;
    gMainWin.Terms.cmdOKEnabled = gMainWin.Terms.chkAgree;
    gScreen.terms->TermsChanged();
}

bool TermsOk_Click() {
    FileError error;
    if (WriteWorkFile(ResolvePath(MarkerPath()), JoinLinesCrLf({TermsMarkerLine()}), &error)) return true;
    // Without the marker the program cannot go on: say why, so that the
    // operator can mend it or cancel.
    ShowError(error);
    return false;
}

}  // namespace qv
