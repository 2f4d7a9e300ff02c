#pragma once
// Following a move on the QB710 board: the move command returns at once and
// the move runs on the board; the watch polls the counters until the move has
// ended, keeps the read-out current, follows the board's pause, hold and stop
// inputs and finally takes the machine position from the counters. Also the
// wait for motion to stop and the older cards' safety-shield check.
#include <cstdint>

namespace qv {

// When a watched move counts as arrived. A straight move has arrived once its
// counters stand at the target. An arc may end where it starts (a full
// circle), so its counters show the target before its first step: its watch
// also waits for the board to report the motion finished (no speed, and no
// new step for a few step periods of the move's rate).
enum class Arrival { AtTarget, AtTargetAndFinished };

// Watches the move until the counters reach the target (or, with
// `ignoreTarget`, until they stop changing), a limit answer, an external
// stop, the end of the run or a closed link. Returns at once while the link
// is closed or a contour buffer is open. Every wait has a bound: a board that
// stops answering ends the run (StopSilentBoard: the stop and the outputs off
// written for it without waiting on it, the position back at the last one it
// reported), and then the operator is told.
void WatchMove(int16_t ignoreTarget, Arrival arrival = Arrival::AtTarget);

// How long a moving board may give no usable counter reply before it counts
// as lost.
inline constexpr double kBoardLostSeconds = 15.0;
// A move whose board counts as lost: the run ends with the whole stop written
// for the board at once (StopSilentBoard), then the operator is told.
void GiveUpOnLostBoard();

// The QB710's status word after a move ("S"): limit bits and input bits. An
// unreadable reply ends the run, then says so, and gives false, so that a
// limit switch it might carry does not pass unseen; no reply (a closed link)
// reads as 0.
bool ReadMoveStatus(int32_t& status);

// A move ended with an encoder error (codes 32..35): the operator is asked
// whether to correct it and go on. Yes sends the encoder settings with the
// correction and gives true; No puts the block's words at the machine
// position, ends the run and gives false.
bool CorrectEncoderError(int32_t code);

// Reads the counters until X, Y and Z stop changing or `seconds` have passed;
// true when they stopped.
bool WaitForMotionStop(float seconds, int16_t pump);

// Older cards in machine mode: while the card reports the shield open, the
// spindle is switched off and the operator is asked to close it; the spindle
// the program wants is switched on again once the shield reads closed.
void CheckSafetyShield();

}  // namespace qv
