/*
 * Refills the About record from scratch, asking a card driver for its revision on the way, then
 * shows the window modally.
 */
#include "app/mainwin/about.h"

#include "app/config/state.h"
#include "app/link/command_channel.h"
#include "app/link/state.h"
#include "app/mainwin/state.h"
#include "app/mainwin/version.h"
#include "app/mainwin/view.h"
#include "app/screen.h"
#include "app/vb/vb.h"

namespace qv {

void LoadAbout() {
    AboutForm& a = gMainWin.About;
    // The reset also clears the revision of an earlier showing, so the early return below leaves
    // no old text behind.
    a = AboutForm{};
    a.lblVersion = VersionLabel();
    if (vb::UCase(gParams.ControllerType) != "QB710") {
        // Without a controller nobody answers: the revision stays unknown.
        if (gLink.ControllerStatus == 0) return;
        DriverSend("?");
        DriverGet("", "", false, true);
        // ISParam[2] is read after the exchange and counts tenths: 25 gives "v2.5".
        a.lblVXKENRev = "Vexlin Library v" + vb::CStr(gLink.ISParam[2] / 10.0);
        return;
    }
    a.lblVXKENRev = "QB710 Dynamic Link Library v1.0";
    if (!gLink.FirmwareVersion.empty()) a.lblVXKENRev += "\r\nFirmware: " + gLink.FirmwareVersion;
}

void mnuHelpAbout_Click() {
    LoadAbout();
    gScreen.about->ShowModal();
}

}  // namespace qv
