#pragma once
// Taps of the jog window's jog keys, the rule whole. Every tap of a jog key,
// of any axis, is one jog. A tap made while a key jog runs (its key still
// held, or the jog ending, a second key pressed as the first comes up
// included) waits for that jog to end and then jogs what the window showed
// at its press: mode, distance, axis and speed, or nothing when the window
// shows something else by then. It waits only as long as a person's tapping
// rhythm, kTapWaits from its press on the keyboard's time (as far as the
// window has heard the keyboard: a busy program that hands every key over
// late is behind the keyboard by as much, and a tap's wait is the same); after
// that it is dropped, as a press during a key jog always was. Whatever else the
// operator does drops every tap still waiting, and so does whatever ends the
// window's jogs: a key that is no jog key (Esc, Enter, Space, Alt with a
// digit, a shortcut), a click in the window, a change of the mode, the
// distance or the speed, the window's close, the program's end (a
// termination signal), its jog stopped before another window, the link
// closed, and the board falling silent (kBoardSilentAfter). Nothing a tap
// asked goes out after any of these.
#include <cstdint>

#include "app/manual/state.h"

namespace qv {

// How long a tap waits for the key jog before it, from its press.
inline constexpr double kTapWaits = 0.5;  // seconds
// The board has fallen silent when it leaves a question of a jog unanswered
// this long, as long as a jog's counter poll waits for it.
inline constexpr double kBoardSilentAfter = 0.1;  // seconds

// A key press the window was given, with its keyboard time (the window
// system's stamp; 0 unknown, made now): how far the window has heard the
// keyboard.
void KeyPressHandled(uint64_t keyboardTime);
// A jog key pressed anew while a key jog runs, with its keyboard time: the
// tap waits.
void TapWaits(int keyCode, uint64_t keyboardTime);
// The operator did something else: no tap waits any more.
void DropWaitingTaps();
// A jog found the board silent (a counter poll it left unanswered): no tap
// made until now jogs, neither those that wait nor those the window is given
// later.
void BoardFoundSilent();
// A question of a key jog to the board, asked at `askedAt` (monotonic
// seconds), has been answered now: an answer later than kBoardSilentAfter
// is the board found silent.
void JogQuestionAnswered(double askedAt);
// The next waiting tap that may jog now, taken from the waiting ones; false
// when none may (the rest are dropped).
bool NextWaitingTap(JogTap& tap);

}  // namespace qv
