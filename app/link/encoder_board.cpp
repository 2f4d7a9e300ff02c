#include "app/link/encoder_board.h"

namespace qv {

// The tracker library is not bound in this build: a board it would reach
// never answers, and what would be sent to it is dropped, so the program
// works on without the board instead of failing.
bool EncoderBoardAnswers(int16_t /*address*/) { return false; }
void EncoderBoardSetPositions(int32_t, int32_t, int32_t, int32_t) {}
void EncoderBoardClearAxis(int32_t /*axis*/) {}

}  // namespace qv
