#include "app/link/held_move.h"

#include "app/display/state.h"
#include "app/link/command_channel.h"
#include "app/link/state.h"

namespace qv {

void DropHeldMove() {
    if (gDisplay.MachineMode == 0 || gLink.QB710InUse == 0 || !ControllerIsQB710()) return;
    // While a buffer is open any other command would close it and set the
    // whole contour going; "Q" drops it instead.
    const ContinuousContourRec& contour = gLink.mContinuousContour;
    if (contour.NumberOfCommandsPending > 0 || contour.OpenParenIssued != 0) SendAndGet("Q");
    SendAndGet("}");
    SendAndGet("Q");
}

}  // namespace qv
