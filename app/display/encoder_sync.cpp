#include "app/display/encoder_sync.h"

#include <string>

#include "app/config/state.h"
#include "app/link/command_channel.h"
#include "app/link/encoder_board.h"
#include "app/link/state.h"
#include "app/screen.h"

namespace qv {

void SyncPelorin() {
    if (ControllerIsQB710() || gMotion.OSVersion != "WIN98" || gParams.PelorinAddress == 0) return;
    if (!EncoderBoardAnswers(gParams.PelorinAddress)) {
        MsgBox("Pelorin encoder board not found at address " + std::to_string(gParams.PelorinAddress), vbOKOnly,
               kSystemMessage);
        return;
    }
    SendAndGet("E");
    const int32_t* f = gLink.ISParam;
    EncoderBoardSetPositions(f[2], f[3], f[4], f[5]);
}

}  // namespace qv
