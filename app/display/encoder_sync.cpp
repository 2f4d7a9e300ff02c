#include "app/display/encoder_sync.h"

#include <string>

#include "app/config/state.h"
#include "app/mainwin/state.h"
#include "app/screen.h"
#include "app/vb/vb.h"

namespace qv {

void SyncPelorin() {
    const MachineParameterSet& p = gParams;
    if (vb::UCase(p.ControllerType) == "QB710" || vb::UCase(gMainWin.OSVersion) != "WIN98" || p.PelorinAddress == 0)
        return;
    // The board is reached through the Odolink library, which is not part of
    // this system yet: no board answers at any address.
    MsgBox("Pelorin encoder board not found at address " + std::to_string(p.PelorinAddress), vbCritical,
           kSystemMessage);
}

}  // namespace qv
