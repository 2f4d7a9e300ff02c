/*
 * Puts the password question in front of the machine-parameter dialog. The entry is cut to the
 * access box's length, compared, and wiped before the result is acted on.
 */
#include "app/params/machine_param_command.h"

#include <optional>
#include <string>

#include "app/params/param_dialog.h"
#include "app/params/password_store.h"
#include "app/params/view.h"
#include "app/screen.h"

namespace qv {

void mnuOptMachParam_Click() {
    if (!PasswordSet()) {
        ShowMachParamDialog();
        return;
    }
    std::optional<std::string> typed = gScreen.passwordPrompt->Ask();
    if (!typed) return;
    if (typed->size() > static_cast<size_t>(kAccessBoxLength)) typed->resize(kAccessBoxLength);
    if (typed->empty()) return;
    // The whole text is compared, commas and blanks included.
    const bool match = PasswordMatches(*typed);
    // Wiped ahead of the branch, so a wrong entry is cleared as well.
    WipeText(*typed);
    if (!match) {
        MsgBox("Incorrect Password!!", vbCritical, kSystemMessage);
        return;
    }
    ShowMachParamDialog();
}

}  // namespace qv
