#pragma once
// A key does only what it was pressed for: a key that stops a move never
// starts one, and a question answers only to a key pressed after it is
// shown. The windows take nothing more from a key, held back here,
// - that was pressed while a move of the machine was under way, and whose
//   handling stopped or held the machine;
// - that was down, or had been let go within the repeat gap, as a window was
//   shown (the pause window, a box, a prompt, any window but a menu or a
//   tool tip): a key held from an earlier answer, or from before a stop,
//   answers nothing the window asks;
// - that was pressed while a stop or hold settles: from a stop that went out
//   during a move until a window is shown, or until the move is over and
//   kStopWindowUnseen has passed since the stop; and, once a window is shown
//   while the stop settles (the stop's question), until the operator can
//   have seen that window: a press that comes before it is painted, or
//   sooner after (kStopWindowUnseen), while it is still up, was made without
//   it, or before it and handed over late, and is held back with its own
//   press.
// A key held back reaches no window with its auto-repeats, its release, or a
// press that follows its release within the repeat gap (an unmarked repeat):
// they click no button, answer no box, close no window, until the key has
// been let go and pressed anew. Its own press went to the windows as every
// press does: during a move it is the operator's stop. A key pressed anew is
// not held back: its repeats reach a move it starts, which they pause as any
// key does. The view still records every event it keeps from the windows in
// the key table, which the hold loops poll: a jog key's release ends its jog.
// Whichever window took the press, showed itself or stopped the machine, the
// rule is kept here: the view hands every key event through KeyEventTaken,
// holds a press in hand while its handlers run (KeyPressInHand) and tells of
// every window shown, painted or hidden (WindowShown, WindowPainted,
// WindowHidden) and of every other event (EventComing), and the command
// channel reports every stop it writes (StopWentOut).
#include <cstdint>

namespace qv {

// A move of the machine is under way: a run or a typed block, a machine
// command of the main window or a probe search (MachineCommandLock), a
// diagnostics test, or a jog or button move of the jog window.
bool MachineMoveUnderWay();

// The handling of a key press, from its delivery to the end of its handlers.
// `key` names the key as KeyEventTaken does.
class KeyPressInHand {
public:
    KeyPressInHand(int key, bool physical);
    ~KeyPressInHand();
    KeyPressInHand(const KeyPressInHand&) = delete;
    KeyPressInHand& operator=(const KeyPressInHand&) = delete;
};

// A command that stops or holds the machine went out (StopsTheMachine): the
// position the program keeps is from before it (PositionBeforeStop), and the
// key whose press is in hand, when a move was under way as it came, is now a
// key that stopped the machine. A stop during a move, or while an event that
// came during one is handled (a button that ends a run before its stop goes
// out), settles from here.
void StopWentOut();

// A window was shown: every key down now, or let go within the repeat gap,
// is held back; a stop that was settling has its window.
void WindowShown();
// The window shown last was painted: the operator can see it from now on.
// A key pressed before, handed over late on a busy machine, was not made for
// it.
void WindowPainted();
// A window was closed or hidden: the stop's window has been answered, and a
// key pressed now is the operator's again.
void WindowHidden();

// Any event, before the windows are given it: whether a move is under way as
// it comes; a stop whose move is over has settled once its time has passed,
// whatever moves later.
void EventComing();

// How long after the window a stop opened is shown a press still counts as
// made before the operator could see it: a key pressed a tenth of a second
// after the stop key comes after a window that a quick stop showed at once.
// Also how long a stop settles at least: the run's end report follows the
// toolbar's Stop once the run has ended.
inline constexpr double kStopWindowUnseen = 0.5;  // seconds
// How long a stop's window that is never reported painted counts as unseen.
inline constexpr double kStopWindowUnpainted = 3.0;  // seconds

// How long after its release a press of a key held back is still taken as
// its repeat. Far longer than the key table's repeat gap: a repeat's release
// and press may be handled this far apart on a busy machine, and a real
// press this soon after is held back once more, which answers nothing.
inline constexpr double kHeldKeyRepeatGap = 0.5;  // seconds

enum class KeyAct { Press, Release };
// Whether a key event is taken away from the windows. `key` is the
// keyboard's code of the key (`physical`), or, for an event that has none
// (a synthetic one), a code of the key the view chooses; `repeat` tells the
// keyboard's repeat of a held key. A key held back takes its repeats and its
// release, and a press that follows its release within the repeat gap
// (kHeldKeyRepeatGap: an unmarked repeat), until a new press, which goes to
// the windows as any key does. A release without a physical key is the key
// let go at once.
bool KeyEventTaken(int key, bool physical, KeyAct act, bool repeat);
// The same answer for a press, without taking it: asked before a press by the
// shortcuts. A shortcut may take the press itself: asking tells that the key
// is down.
bool KeyPressWouldBeTaken(int key, bool physical, bool repeat);

}  // namespace qv
