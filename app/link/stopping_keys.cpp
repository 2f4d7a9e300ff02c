#include "app/link/stopping_keys.h"

#include <algorithm>
#include <limits>

#include "app/interp/state.h"
#include "app/link/state.h"
#include "app/mainwin/state.h"
#include "app/manual/state.h"
#include "platform/clock.h"

namespace qv {

namespace {

using Key = KeyStopState::Key;

KeyStopState& Keys() { return gLink.KeyStops; }

double Now() { return GetClock().MonotonicSeconds(); }

Key* Find(int key, bool physical) {
    auto& keys = Keys().Keys;
    const auto it =
        std::find_if(keys.begin(), keys.end(), [&](const Key& k) { return k.key == key && k.physical == physical; });
    return it == keys.end() ? nullptr : &*it;
}

Key& Pressed(int key, bool physical) {
    Key* k = Find(key, physical);
    if (k == nullptr) k = &Keys().Keys.emplace_back(Key{key, physical});
    k->down = true;
    return *k;
}

// Until when the last stop that stopped a move settles: until a window is
// shown, or until its move is over and it has had the time a window takes
// to follow it (a run stopped by a button has ended before its stop goes
// out); without end while its move goes on.
double SettlesUntil() {
    KeyStopState& keys = Keys();
    if (keys.StopAt < 0) return -std::numeric_limits<double>::infinity();
    if (keys.SettledAt >= 0) return keys.SettledAt;
    if (keys.MoveEndedAt < 0 && !MachineMoveUnderWay()) keys.MoveEndedAt = Now();
    if (keys.MoveEndedAt < 0) return std::numeric_limits<double>::infinity();
    keys.SettledAt = std::max(keys.StopAt + kStopWindowUnseen, keys.MoveEndedAt);
    return keys.SettledAt;
}

bool StopSettles(double at) { return at < SettlesUntil(); }

// A press made at `at` came before the machine's question in front can have
// been seen: before it was painted, or this soon after.
bool WindowUnseen(double at) {
    const KeyStopState& keys = Keys();
    if (keys.UnseenWindow == nullptr) return false;
    if (keys.UnseenPaintedAt < 0) return at - keys.UnseenShownAt < kWindowUnpainted;
    return at - keys.UnseenPaintedAt < keys.UnseenFor;
}

// A press of a key not held back. Made before the operator can have seen
// the question in front, it is held back with itself: taken (true). Made
// while a stop settles it goes on, and what follows it is held back, unless
// `holdIfSettling` is false (a repeat the shortcuts ask about, which the
// press itself decides).
bool NewPressHeldBack(Key& k, bool holdIfSettling, double madeAt) {
    if (WindowUnseen(madeAt)) {
        k.heldBack = true;
        return true;
    }
    if (holdIfSettling && StopSettles(madeAt)) k.heldBack = true;
    return false;
}

// A press of a key: a repeat of a key held back is taken; a press anew
// makes it a key like any other again, held back only as any new press is.
bool PressTaken(int key, bool physical, bool repeat, bool holdIfSettling, double madeAt) {
    Key& k = Pressed(key, physical);
    if (k.heldBack) {
        if (repeat) return true;
        k.heldBack = false;
    }
    return NewPressHeldBack(k, holdIfSettling, madeAt);
}

}  // namespace

bool MachineMoveUnderWay() {
    const Qb710JogWindow& jog = gManual.qb710Jog;
    return RunInProgress() || gMainWin.MachineCommandLocks > 0 || gManual.DiagRunning != 0 ||
           jog.ButtonMoveRunning || jog.KeyJogActive != 0 || !jog.ArrowsEnabled;
}

MachineAsks::MachineAsks() { ++Keys().MachineAsking; }
MachineAsks::~MachineAsks() { --Keys().MachineAsking; }

KeyPressInHand::KeyPressInHand(int key, bool physical) {
    Keys().Hand.push_back({key, physical, MachineMoveUnderWay()});
}

KeyPressInHand::~KeyPressInHand() {
    auto& hand = Keys().Hand;
    if (!hand.empty()) hand.pop_back();
}

void StopWentOut() {
    gLink.PositionBeforeStop = -1;
    KeyStopState& keys = Keys();
    const bool setGoing = keys.MachineSetGoing;
    keys.MachineSetGoing = false;
    if (keys.EndsAsAsked > 0) return;
    const bool moving = MachineMoveUnderWay();
    if ((moving || keys.MoveAsEventCame) && setGoing) {
        keys.StopAt = Now();
        keys.MoveEndedAt = moving ? -1 : keys.StopAt;
        keys.SettledAt = -1;
    }
    if (keys.Hand.empty()) return;
    const KeyStopState::InHand& h = keys.Hand.back();
    if (h.duringMove) Pressed(h.key, h.physical).heldBack = true;
}

void MotionWentOut() { Keys().MachineSetGoing = true; }

MoveEndsAsAsked::MoveEndsAsAsked() { ++Keys().EndsAsAsked; }
MoveEndsAsAsked::~MoveEndsAsAsked() { --Keys().EndsAsAsked; }

void WindowShown(const void* window, bool question) {
    KeyStopState& keys = Keys();
    // A key let go may yet be pressed again by its repeat, whose press the
    // keyboard's time tells; one pressed anew is the window's.
    for (Key& k : keys.Keys)
        if (k.down || k.physical) k.heldBack = true;
    if (!question) return;
    // Nothing moves while the machine waits on a question.
    keys.MachineSetGoing = false;
    // The first question shown while a stop settles is the stop's, and ends
    // the settling.
    const double now = Now();
    const bool stopsQuestion = StopSettles(now);
    if (stopsQuestion) keys.SettledAt = now;
    if (!stopsQuestion && !MachineMoveUnderWay() && keys.MachineAsking == 0) return;
    keys.UnseenWindow = window;
    keys.UnseenShownAt = now;
    keys.UnseenPaintedAt = -1;
    keys.UnseenFor = stopsQuestion ? kStopWindowUnseen : kQuestionUnseen;
}

void WindowPainted(const void* window) {
    KeyStopState& keys = Keys();
    if (window == keys.UnseenWindow && keys.UnseenPaintedAt < 0) keys.UnseenPaintedAt = Now();
}

void WindowHidden(const void* window) {
    KeyStopState& keys = Keys();
    if (window == keys.UnseenWindow) keys.UnseenWindow = nullptr;
}

void EventComing() {
    KeyStopState& keys = Keys();
    keys.MoveAsEventCame = MachineMoveUnderWay();
    if (!keys.MoveAsEventCame && keys.StopAt >= 0 && keys.MoveEndedAt < 0) keys.MoveEndedAt = Now();
}

bool KeyEventTaken(int key, bool physical, KeyAct act, bool repeat, double madeAt) {
    if (act == KeyAct::Press) return PressTaken(key, physical, repeat, true, madeAt);
    Key* k = Find(key, physical);
    if (k == nullptr) return false;
    const bool taken = k->heldBack;
    if (repeat) return taken;
    k->down = false;
    // A synthetic key has no repeat to come: let go, it is gone.
    if (!physical) std::erase_if(Keys().Keys, [&](const Key& o) { return o.key == key && !o.physical; });
    return taken;
}

bool KeyPressWouldBeTaken(int key, bool physical, bool repeat, double madeAt) {
    return PressTaken(key, physical, repeat, !repeat, madeAt);
}

}  // namespace qv
