#include "app/link/encoder_board.h"

#include "app/link/state.h"
#include "platform/devices.h"
#include "platform/encoder_board.h"

namespace qv {

// Without the board's library nothing reaches a board; a board that did not
// answer is not used again.
void EncoderBoardClearAxis(int32_t axis) {
    if (gLink.EncoderBoardLost != 0) return;
    gDevices.encoderBoard->ClrPos(axis);
}

}  // namespace qv
