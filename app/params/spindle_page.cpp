// The dialog's Serial Spindle page: the enable box and the drive-type options.
#include "app/config/state.h"
#include "app/machine/state.h"
#include "app/params/param_dialog.h"

namespace qv {

namespace {

// The drive must be chosen in the parameter set and its link must be up; either alone is not
// enough.
bool TecoUp() { return gParams.TecoSelected != 0 && gMachine.TecoConnected != 0; }

}  // namespace

void MachParamDialog::ChkSerialSpindle_Click() {
    const bool on = c("ChkSerialSpindle").value != 0;
    for (const char* name : {"LblSpindleCom", "lst2COMPort", "lblacc", "lblgear", "txtAcc", "txtGear", "optBR100",
                             "opt7300CV", "cmbSpindleBaud", "cmbSpindleSettings", "lblSpindleBaud",
                             "lblSpindleCommSettings", "cmdGetSpindleCommSettings"})
        c(name).enabled = on;
    // Switching off disables the write button in every case. Switching on enables it only with the
    // Teco option selected and connected, and otherwise leaves it as it was.
    if (!on) c("cmdWriteVFDSettings").enabled = false;
    else if (Selected("opt7300CV") && TecoUp()) c("cmdWriteVFDSettings").enabled = true;
}

void MachParamDialog::optBR100_Click() { c("cmdWriteVFDSettings").enabled = false; }

void MachParamDialog::opt7300CV_Click() {
    if (TecoUp()) c("cmdWriteVFDSettings").enabled = true;
}

}  // namespace qv
