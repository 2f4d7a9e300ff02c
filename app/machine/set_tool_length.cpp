#include "app/machine/set_tool_length.h"

#include "app/config/product.h"
#include "app/config/state.h"
#include "app/link/state.h"
#include "app/machine/state.h"
#include "app/machine/tool_table.h"
#include "app/machine/view.h"
#include "app/screen.h"
#include "app/vb/vb.h"

namespace qv {

void SetToolLengthDialog::Load() {
    const bool inch = vb::UCase(gParams.Units) == "I";
    const bool mm = vb::UCase(gParams.Units) == "M";
    lblMsg = "The length will be set to  " + vb::Format(gLink.mzpos, inch ? "#0.0000" : "##0.000") +
             (mm ? " MM." : " inches.");
}

bool SetToolLengthDialog::cmdOK_Click() {
    if (!vb::IsNumeric(txtToolNum)) return false;
    const vb::Checked<int16_t> n = vb::CInt(vb::Val(txtToolNum));
    if (!n.ok() || n.value < 1 || n.value > kLastTool) return false;
    MachineParameterSet& p = gParams;
    if (gMachine.CurrentTool == 1) {
        p.ToolLength[n.value] = gLink.mzpos;
    } else if (n.value == 1) {
        p.ToolLength[1] = gLink.mzpos;
        gMachine.CurrentTool = 1;
        ShowToolStatus(1);
    } else {
        MsgBox("All tool lengths must be relative to Tool #1.\r\n\r\n"
               "Please set the length of Tool #1 first, before setting any other tool lengths.",
               vbInformation, kAppTitle);
        return false;
    }
    p.SetupChanged = -1;
    return true;
}

void ShowSetToolLength() {
    SetToolLengthDialog dialog;
    dialog.Load();
    gScreen.setToolLength->ShowModal(dialog);
}

void SetToolLengthDialog::cmdHelp_Click() {
    MsgBox("To set tool lengths, start with Tool #1. \r\n"
           "\r\n"
           "Jog the Z-Axis until the tool just touches the surface of the workpiece.\r\n"
           "Zero out the Z-Axis by pressing Z.  Now set the length of Tool #1 by\r\n"
           "pressing T, and entering 1 for the Tool #. \r\n"
           "\r\n"
           "Repeat these steps for each tool except do not zero out the Z-axis \r\n"
           "for subsequent tools.  The lengths of Tools 2-99 will be relative to \r\n"
           "Tool #1.",
           vbInformation, "Setting Tool Lengths");
}

}  // namespace qv
