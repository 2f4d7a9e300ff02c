// The dialog's Password page: setting the password and the lock switch.
#include "app/config/error_handler.h"
#include "app/params/param_dialog.h"
#include "app/params/password_store.h"
#include "app/screen.h"

namespace qv {

void MachParamDialog::cmdSetPW_Click() {
    DialogControl& first = c("txtPW");
    DialogControl& second = c("txtPW2");
    if (first.text != second.text) {
        MsgBox("Passwords DO NOT match!! Please Re-Enter.", vbExclamation, kSystemMessage);
        WipeText(first.text);
        WipeText(second.text);
        Changed();
        return;
    }
    // An empty password could never be typed at the access window: the
    // dialog would stay locked for good.
    if (first.text.empty()) {
        MsgBox("An empty password cannot be set. Please Enter a password.", vbExclamation, kSystemMessage);
        return;
    }
    FileError error;
    if (!WritePassword(first.text, &error)) {
        ReportFileError(error, vb::kErrPathFileAccess, "machParam.cmdSetPW_Click ( )");
        return;
    }
    MsgBox("Password Set", vbInformation, kSystemMessage);
}

void MachParamDialog::chkDisablePW_Click() {
    const bool off = c("chkDisablePW").value != 0;
    if (off) ParkPassword();
    else RestoreParkedPassword();
    for (const char* name : {"txtPW", "txtPW2", "cmdSetPW", "Label11", "Label12"}) c(name).enabled = !off;
    Changed();
}

}  // namespace qv
