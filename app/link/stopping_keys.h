#pragma once
// A key that stops a move never starts one. A key pressed while a move of the
// machine was under way, whose handling stopped or held the machine, has done
// all it does: its auto-repeats and its release reach no window (they click
// no button, answer no box, close no window) until the key has been let go
// and pressed anew. Whichever window took the press and however it stopped
// the machine, the rule is kept here: the view hands every key event through
// KeyEventTaken and holds a press in hand while its handlers run
// (KeyPressInHand), and the command channel reports every stop it writes
// (StopWentOut).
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
// key that stopped the machine.
void StopWentOut();

// How long after its release a press of a key that stopped the machine is
// still taken as its repeat. Far longer than the key table's repeat gap:
// a repeat's release and press may be handled this far apart on a busy
// machine, and a real press this soon after a stop is held back once more,
// which starts nothing.
inline constexpr double kStoppingKeyRepeatGap = 0.5;  // seconds

enum class KeyAct { Press, Release };
// Whether a key event is taken away from the windows. `key` is the
// keyboard's code of the key (`physical`), or, for an event that has none
// (a synthetic one), a code of the key the view chooses; `repeat` tells the
// keyboard's repeat of a held key. A key that stopped the machine takes its
// repeats and its release, and a press that follows its release within the
// repeat gap (kStoppingKeyRepeatGap: an unmarked repeat), until a new press, which
// goes to the windows as any key does. A release without a physical key is
// the key let go at once.
bool KeyEventTaken(int key, bool physical, KeyAct act, bool repeat);
// The same answer for a press, without taking it: asked before a press by the
// shortcuts.
bool KeyPressWouldBeTaken(int key, bool physical, bool repeat);

}  // namespace qv
