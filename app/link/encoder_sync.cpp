#include "app/link/encoder_sync.h"

#include <string>

#include "app/config/state.h"
#include "app/link/command_channel.h"
#include "app/link/state.h"
#include "app/mainwin/state.h"
#include "app/screen.h"
#include "app/vb/vb.h"
#include "platform/encoder_board.h"

namespace qv {

void SyncPelorin() {
    const MachineParameterSet& p = gParams;
    if (vb::UCase(p.ControllerType) == "QB710" || vb::UCase(gMainWin.OSVersion) != "WIN98" || p.PelorinAddress == 0)
        return;
    if (gLink.EncoderBoardLost != 0) return;
    EncoderBoard& board = *gDevices.encoderBoard;
    int16_t found = 0;
    // A library that cannot be loaded finds no board either.
    if (!board.Check(p.PelorinAddress, found) || found == 0) {
        MsgBox("Pelorin encoder board not found at address " + std::to_string(p.PelorinAddress), vbCritical,
               kSystemMessage);
        gLink.EncoderBoardLost = -1;
        return;
    }
    DriverSend("E");
    DriverGet("", "E", false, true);
    // The card's reply lists the counters of motors X, Z, Y, A in fields 2..5,
    // the board's axes 1..4 in the same order.
    for (int32_t axis = 1; axis <= 4; ++axis) board.SetPos(axis, gLink.ISParam[axis + 1]);
}

}  // namespace qv
