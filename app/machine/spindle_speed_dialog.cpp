#include "app/machine/spindle_speed_dialog.h"

#include <algorithm>

#include "app/machine/brisano_drive.h"
#include "app/machine/drive_state.h"
#include "app/machine/spindle_drives.h"
#include "app/machine/state.h"
#include "app/machine/teco_drive.h"
#include "app/machine/view.h"
#include "app/screen.h"
#include "app/vb/vb.h"

namespace qv {

namespace {
constexpr int32_t kFirstSpeed = 200;
constexpr double kTecoSpeedLimit = 32768;
}  // namespace

void SpindleSpeedDialog::Load() {
    if (gDrives.LastSpindleRPM < 1) gDrives.LastSpindleRPM = kFirstSpeed;
    txtSpecRpm = std::to_string(gDrives.LastSpindleRPM);
    Forward = true;
}

bool SpindleSpeedDialog::cmdOK_Click() {
    // Both drives read the text's leading number: a text that is no number
    // asks for 0 RPM, which the drives raise to their least speed.
    const double v = vb::Val(txtSpecRpm);
    if (BrisanoLinkUp()) {
        brSetSpindleSpeed(static_cast<int32_t>(std::clamp(vb::RoundHalfEven(v), -2147483647.0, 2147483647.0)), 0);
    } else if (TecoLinkUp()) {
        // The speed argument holds 16 bits; a large negative speed is as far
        // out of range as a large positive one.
        if (v >= kTecoSpeedLimit || v < -kTecoSpeedLimit) {
            MsgBox("Spindle Speed must be less than 32,768 RPM", vbExclamation, "Spindle Speed Error");
            return false;
        }
        Teco7300_SetSpeed(static_cast<int16_t>(std::clamp(vb::RoundHalfEven(v), -32768.0, 32767.0)), 0);
    }
    gMachine.SpindleState = Forward ? 1 : 2;
    return true;
}

void ShowSpindleSpeedDialog() {
    SpindleSpeedDialog dialog;
    dialog.Load();
    gScreen.spindleSpeedDialog->ShowModal(dialog);
}

}  // namespace qv
