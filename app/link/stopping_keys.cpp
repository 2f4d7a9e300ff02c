#include "app/link/stopping_keys.h"

#include <algorithm>

#include "app/interp/state.h"
#include "app/link/state.h"
#include "app/mainwin/state.h"
#include "app/manual/state.h"
#include "platform/clock.h"

namespace qv {

namespace {

using Key = KeyStopState::Key;
using InHand = KeyStopState::InHand;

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

// A stop that went out during a move settles until a window is shown, or
// until its move is over and the stop has had the time a window takes to
// follow it (a run stopped by a button has ended before its stop goes out).
bool StopSettles() {
    KeyStopState& keys = Keys();
    if (!keys.StopSettling) return false;
    if (Now() - keys.StopAt < kStopWindowUnseen) return true;
    if (MachineMoveUnderWay() && !keys.MoveEndedSinceStop) return true;
    keys.StopSettling = false;
    return false;
}

// A press now comes before the window that waits to be seen can have been:
// before it was painted, or this soon after.
bool WindowUnseen() {
    const KeyStopState& keys = Keys();
    if (keys.UnseenWindow == nullptr) return false;
    if (keys.UnseenPaintedAt < 0) return Now() - keys.UnseenShownAt < kWindowUnpainted;
    return Now() - keys.UnseenPaintedAt < keys.UnseenFor;
}

// The window shown now was opened by the operator's press or click in hand:
// the handler has not let events in since it came, nor waited on the machine
// for long.
bool OpenedByTheOperator() {
    const auto& hand = Keys().Hand;
    if (hand.empty()) return false;
    const InHand& h = hand.back();
    return h.source != static_cast<int>(EventSource::Program) && GetClock().PumpsAsked() - h.pumpsAt == h.nestedPumps &&
           Now() - h.at < kOpensWithin;
}

// A press of a key not held back. Before the operator can have seen the
// window in front it is held back with itself: taken (true). While a stop
// settles it goes on, and what follows it is held back, unless
// `holdIfSettling` is false (a repeat the shortcuts ask about, which the
// press itself decides).
bool NewPressHeldBack(Key& k, bool holdIfSettling) {
    if (WindowUnseen()) {
        k.heldBack = true;
        return true;
    }
    if (holdIfSettling && StopSettles()) k.heldBack = true;
    return false;
}

// A press of a key: a repeat of a key held back is taken; a press anew
// makes it a key like any other again, held back only as any new press is.
bool PressTaken(int key, bool physical, bool repeat, bool holdIfSettling) {
    Key& k = Pressed(key, physical);
    if (k.heldBack) {
        if (repeat) return true;
        k.heldBack = false;
    }
    return NewPressHeldBack(k, holdIfSettling);
}

}  // namespace

bool MachineMoveUnderWay() {
    const Qb710JogWindow& jog = gManual.qb710Jog;
    return RunInProgress() || gMainWin.MachineCommandLocks > 0 || gManual.DiagRunning != 0 ||
           jog.ButtonMoveRunning || jog.KeyJogActive != 0 || !jog.ArrowsEnabled;
}

EventInHand::EventInHand(EventSource source, int key, bool physical) {
    Keys().Hand.push_back(
        {static_cast<int>(source), key, physical, MachineMoveUnderWay(), Now(), GetClock().PumpsAsked(), 0});
}

EventInHand::~EventInHand() {
    auto& hand = Keys().Hand;
    if (hand.empty()) return;
    // Its pumps are its own, not those of the event it came inside.
    const uint64_t pumps = GetClock().PumpsAsked() - hand.back().pumpsAt;
    hand.pop_back();
    if (!hand.empty()) hand.back().nestedPumps += pumps;
}

void StopWentOut() {
    gLink.PositionBeforeStop = -1;
    KeyStopState& keys = Keys();
    const bool setGoing = keys.MachineSetGoing;
    keys.MachineSetGoing = false;
    if (keys.EndsAsAsked > 0) return;
    const bool moving = MachineMoveUnderWay();
    if ((moving || keys.MoveAsEventCame) && setGoing) {
        keys.StopSettling = true;
        keys.StopAt = Now();
        keys.MoveEndedSinceStop = !moving;
    }
    if (keys.Hand.empty()) return;
    const InHand& h = keys.Hand.back();
    if (h.source != static_cast<int>(EventSource::KeyPress) || !h.duringMove) return;
    Pressed(h.key, h.physical).heldBack = true;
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
    // The stop's question, the first shown while it settles, or a question
    // the program raised by itself: each waits to be seen.
    const bool stopsQuestion = StopSettles();
    keys.StopSettling = false;
    if (!stopsQuestion && OpenedByTheOperator()) return;
    keys.UnseenWindow = window;
    keys.UnseenShownAt = Now();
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
    if (!keys.MoveAsEventCame) keys.MoveEndedSinceStop = true;
    StopSettles();
}

bool KeyEventTaken(int key, bool physical, KeyAct act, bool repeat) {
    if (act == KeyAct::Press) return PressTaken(key, physical, repeat, true);
    Key* k = Find(key, physical);
    if (k == nullptr) return false;
    const bool taken = k->heldBack;
    if (repeat) return taken;
    k->down = false;
    // A synthetic key has no repeat to come: let go, it is gone.
    if (!physical) std::erase_if(Keys().Keys, [&](const Key& o) { return o.key == key && !o.physical; });
    return taken;
}

bool KeyPressWouldBeTaken(int key, bool physical, bool repeat) { return PressTaken(key, physical, repeat, !repeat); }

}  // namespace qv
