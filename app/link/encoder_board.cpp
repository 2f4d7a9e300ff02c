#include "app/link/encoder_board.h"

namespace qv {

// The tracker library is not part of this system yet: what would go to the
// board is dropped, so zeroing an axis still works on the card's counters.
void EncoderBoardClearAxis(int32_t /*axis*/) {}

}  // namespace qv
