/*
 * Fills the tool start dialog from the four start positions in gParams and, on Accept, puts the
 * typed values back there. Accept converts all the boxes first, then marks the setup as changed,
 * stores the values, and last does the optional work: meta lines into the program, and saving the
 * setup with a redraw. A conversion error ends it before anything has been stored.
 */
#include "app/mainwin/tool_start.h"

#include "app/config/error_handler.h"
#include "app/config/state.h"
#include "app/display/tool_marker.h"
#include "app/display/work_area_setup.h"
#include "app/machine/meta_command.h"
#include "app/mainwin/view.h"
#include "app/params/setup_commands.h"
#include "app/screen.h"
#include "app/vb/vb.h"

namespace qv {

namespace {

constexpr const char* kStartKeys[4] = {"{X START}:  ", "{Y START}:  ", "{Z START}:  ", "{A START}:  "};

}  // namespace

void ToolStartDialog::Load() {
    const MachineParameterSet& p = gParams;
    txtXstart = vb::PlainNumber(p.XStartPos);
    txtYstart = vb::PlainNumber(p.YStartPos);
    txtZstart = vb::PlainNumber(p.ZStartPos);
    txtAstart = vb::PlainNumber(p.AStartPos);
    chkWriteValues = chkSaveValues = false;
    focus = "txtXstart";
}

bool ToolStartDialog::cmdAccept_Click() {
    MachineParameterSet& p = gParams;
    float* stored[4] = {&p.XStartPos, &p.YStartPos, &p.ZStartPos, &p.AStartPos};
    const std::string* boxes[4] = {&txtXstart, &txtYstart, &txtZstart, &txtAstart};
    // Values collect here so that a failure in a later box, such as 1e39 in Z, leaves X and Y in
    // gParams untouched.
    float values[4] = {};
    for (int i = 0; i < 4; ++i) {
        const vb::Checked<float> v = vb::CSng(vb::Val(*boxes[i]));
        if (!v.ok()) {
            ErrorHandler(static_cast<int16_t>(v.error), "frmToolStart.cmdAccept_Click ( )", vb::ErrorDescription(v.error));
            return false;
        }
        values[i] = v.value;
    }
    // Has to run before the store below, after which nothing would differ. The flag is only ever
    // raised here, so an earlier unsaved change stays marked.
    for (int i = 0; i < 4; ++i)
        if (values[i] != *stored[i]) p.SetupChanged = -1;
    for (int i = 0; i < 4; ++i) *stored[i] = values[i];
    // Only the program line is rounded: 1.23456 is stored as typed but written as 1.2346.
    if (chkWriteValues)
        for (int i = 0; i < 4; ++i) WriteMetaCommand(kStartKeys[i] + vb::PlainNumber(vb::Round(values[i], 4)));
    if (chkSaveValues) {
        SaveSetupInUse();
        MillSetupScreen();
        ShowToolPosition();
    }
    return true;
}

void OpenToolStart() {
    ToolStartDialog dialog;
    dialog.Load();
    gScreen.toolStart->ShowModal(dialog);
}

}  // namespace qv
