#pragma once
// Every press a person makes counts, and a key does only what it was pressed
// for: a key that stops a move never starts one, and a question answers only
// to a press made after it can have been seen. A press is judged by when it
// was made, on the keyboard's own clock, never by when a busy program gets to
// it. The windows take nothing more from a key, held back here,
// - that was pressed while a move of the machine was under way, and whose
//   handling stopped or held the machine;
// - that was down as a window was shown (the pause window, a box, a prompt, a
//   dialog, any window but a menu or a tool tip): a key held from an earlier
//   answer, or from before a stop, answers nothing the window asks;
// - that was pressed while a stop settles: from a stop that stopped a move
//   (one set going since the last stop and the last question) until a
//   window is shown, or until the move is over and kStopWindowUnseen has
//   passed since the stop;
// - that was pressed before the operator can have seen the machine's
//   question in front. The machine asks what a run or a typed block, a
//   machine command, a probe, a tool change, a diagnostics test or a move of
//   the jog window asks while it has the machine, what the link asks, and
//   every question whose answer sets the machine going (MachineAsks says so
//   where it is asked). Such a question takes nothing from a press made
//   before it was painted, or sooner after than a person reacts
//   (kQuestionUnseen; kStopWindowUnseen for the stop's question): that press
//   is held back with its own press. The windows the operator opens to type
//   into take every key at once.
// A key held back reaches no window with its repeats or its release: they
// click no button, answer no box, close no window, until the key is pressed
// anew. A repeat is what the keyboard marks or times as one; any other press
// is pressed anew, and goes to the windows as every press does: during a move
// it is the operator's stop. A key pressed anew is not held back: its repeats
// reach a move it starts, which they pause as any key does. The view still
// records every event it keeps from the windows in the key table, which the
// hold loops poll: a jog key's release ends its jog, and the stop that ends it
// (MoveEndsAsAsked) settles nothing.
// Whichever window took the press, showed itself or stopped the machine, the
// rule is kept here: the view hands every key event through KeyEventTaken
// with when it was made, holds every key press in hand while its handlers run
// (KeyPressInHand) and tells of every window shown, painted or hidden
// (WindowShown, WindowPainted, WindowHidden) and of every other event
// (EventComing); the command channel reports every stop it writes
// (StopWentOut) and every command that sets the machine going
// (MotionWentOut).
#include <cstdint>

namespace qv {

// A move of the machine is under way: a run or a typed block, a machine
// command of the main window or a probe search (MachineCommandLock), a
// diagnostics test, or a jog or button move of the jog window.
bool MachineMoveUnderWay();

// Held where the machine asks a question outside the acts that have the
// machine (those ask by themselves): the link's questions, and a question
// whose answer sets the machine going. The question shown meanwhile waits to
// be seen.
class MachineAsks {
public:
    MachineAsks();
    ~MachineAsks();
    MachineAsks(const MachineAsks&) = delete;
    MachineAsks& operator=(const MachineAsks&) = delete;
};

// The handling of a key's press, from its delivery to the end of its
// handlers: a stop written meanwhile, when a move was under way as the press
// came, makes it a key that stopped the machine.
class KeyPressInHand {
public:
    KeyPressInHand(int key, bool physical);
    ~KeyPressInHand();
    KeyPressInHand(const KeyPressInHand&) = delete;
    KeyPressInHand& operator=(const KeyPressInHand&) = delete;
};

// A command that stops or holds the machine went out (StopsTheMachine), or an
// older card's run was ended between its moves: the position the program
// keeps is from before it (PositionBeforeStop), and the key whose press is in
// hand, when a move was under way as it came, is now a key that stopped the
// machine. A stop during a move, or while an event that came during one is
// handled (a button that ends a run before its stop goes out), settles from
// here: unless it is the move's own end, or nothing has set the machine going
// since its last stop and its last question (a stop that answers a question,
// whose next question follows at once; the jog window's stop of a jog that
// has ended).
void StopWentOut();
// A command that sets the machine going went out (SetsTheMachineGoing).
void MotionWentOut();

// The stop of a move whose key or mouse button was let go (a free-form jog):
// the move ends as the operator asked, no key stopped it and no question
// follows, so nothing settles.
class MoveEndsAsAsked {
public:
    MoveEndsAsAsked();
    ~MoveEndsAsAsked();
    MoveEndsAsAsked(const MoveEndsAsAsked&) = delete;
    MoveEndsAsAsked& operator=(const MoveEndsAsAsked&) = delete;
};

// A window (`window` names it, whatever it is) was shown: every key down now
// is held back. A question (a window the program waits on for its answer,
// modal) ends a stop's settling, and is the stop's question when one was
// settling; the stop's question and the machine's wait to be seen.
void WindowShown(const void* window, bool question);
// A window was painted: the window waiting to be seen, when it is that one,
// can be seen from now on.
void WindowPainted(const void* window);
// A window was closed or hidden: the window waiting to be seen, when it is
// that one, has been answered.
void WindowHidden(const void* window);

// Any event, before the windows are given it: whether a move is under way as
// it comes; the move of a settling stop is over once an event comes with
// none, whatever moves later.
void EventComing();

// How long after the stop's question is painted a press still counts as made
// before the operator could see it: a key pressed a tenth of a second after
// the stop key comes after a window that a quick stop showed at once. Also
// how long a stop settles at least: the run's end report follows the
// toolbar's Stop once the run has ended.
inline constexpr double kStopWindowUnseen = 0.5;  // seconds
// How long after any other question of the machine's is painted a press
// still counts as made before it could be seen: sooner than a person reacts
// to a window that comes up.
inline constexpr double kQuestionUnseen = 0.25;  // seconds
// How long a window that is never reported painted counts as unseen.
inline constexpr double kWindowUnpainted = 3.0;  // seconds

enum class KeyAct { Press, Release };
// Whether a key event is taken away from the windows. `key` is the
// keyboard's code of the key (`physical`), or, for an event that has none
// (a synthetic one), a code of the key the view chooses; `repeat` tells a
// repeat of a held key, as the keyboard marks or times it; `madeAt` is when
// the event was made, on the program's monotonic clock (the keyboard's time,
// platform/keyboard_clock.h). A key held back takes its repeats and its
// release until a press that is no repeat, which goes to the windows as any
// key does. A release without a physical key is the key let go at once.
bool KeyEventTaken(int key, bool physical, KeyAct act, bool repeat, double madeAt);
// The same answer for a press, asked before it by the shortcuts. A shortcut
// may take the press itself: asking tells of the press, as KeyEventTaken
// does, and asking again, or KeyEventTaken for the same press, answers the
// same.
bool KeyPressWouldBeTaken(int key, bool physical, bool repeat, double madeAt);

}  // namespace qv
