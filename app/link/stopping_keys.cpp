#include "app/link/stopping_keys.h"

#include <algorithm>

#include "app/interp/state.h"
#include "app/link/state.h"
#include "app/mainwin/state.h"
#include "app/manual/state.h"
#include "platform/clock.h"
#include "platform/keys.h"

namespace qv {

namespace {

using Key = KeyStopState::Key;

std::vector<Key>& HeldBack() { return gLink.KeyStops.HeldBack; }
std::vector<Key>& Down() { return gLink.KeyStops.Down; }

std::vector<Key>::iterator Find(std::vector<Key>& keys, int key, bool physical) {
    return std::find_if(keys.begin(), keys.end(), [&](const Key& k) { return k.key == key && k.physical == physical; });
}

double Now() { return GetClock().MonotonicSeconds(); }

bool LetGoWithinGap(const Key& k) { return k.releasedAt >= 0 && Now() - k.releasedAt < kHeldKeyRepeatGap; }

// A press of a key held back is its repeat when the keyboard marks it so, or
// when it follows the key's release within the gap.
bool RepeatOf(const Key& k, bool repeat) { return repeat || LetGoWithinGap(k); }

void HoldBack(const Key& k) {
    const auto it = Find(HeldBack(), k.key, k.physical);
    if (it != HeldBack().end()) it->releasedAt = k.releasedAt;
    else HeldBack().push_back(k);
}

// The keys let go longer ago than the gap are up for good.
void ForgetKeysLetGo() {
    std::erase_if(Down(), [](const Key& k) { return k.releasedAt >= 0 && !LetGoWithinGap(k); });
}

void NotePressed(int key, bool physical) {
    const auto it = Find(Down(), key, physical);
    if (it != Down().end()) it->releasedAt = -1;
    else Down().push_back({key, physical, -1});
}

void NoteReleased(int key, bool physical) {
    ForgetKeysLetGo();
    const auto it = Find(Down(), key, physical);
    if (it == Down().end()) return;
    if (!physical) Down().erase(it);
    else it->releasedAt = Now();
}

// A stop that went out during a move settles until a window is shown, or
// until its move is over and the stop has had the time a window takes to
// follow it (a run stopped by a button has ended before its stop goes out).
bool StopSettles() {
    KeyStopState& keys = gLink.KeyStops;
    if (!keys.StopSettling) return false;
    if (Now() - keys.StopAt < kStopWindowUnseen) return true;
    if (MachineMoveUnderWay() && !keys.MoveEndedSinceStop) return true;
    keys.StopSettling = false;
    return false;
}

// A press before the window a stop opened was painted, or this soon after,
// was not made for it.
bool StopWindowUnseen() {
    const KeyStopState& keys = gLink.KeyStops;
    if (keys.StopWindowShownAt < 0) return false;
    if (keys.StopWindowSeenAt < 0) return Now() - keys.StopWindowShownAt < kStopWindowUnpainted;
    return Now() - keys.StopWindowSeenAt < kStopWindowUnseen;
}

// A press of a key not held back. Before the operator can have seen the
// stop's question it is held back with itself: taken (true). While a stop
// settles it goes on, and what follows it is held back, unless
// `holdIfSettling` is false (a repeat the shortcuts ask about, which the
// press itself decides).
bool NewPressHeldBack(int key, bool physical, bool holdIfSettling) {
    if (StopWindowUnseen()) {
        HoldBack({key, physical, -1});
        return true;
    }
    if (holdIfSettling && StopSettles()) HoldBack({key, physical, -1});
    return false;
}

}  // namespace

bool MachineMoveUnderWay() {
    const Qb710JogWindow& jog = gManual.qb710Jog;
    return RunInProgress() || gMainWin.MachineCommandLocks > 0 || gManual.DiagRunning != 0 ||
           jog.ButtonMoveRunning || jog.KeyJogActive != 0 || !jog.ArrowsEnabled;
}

KeyPressInHand::KeyPressInHand(int key, bool physical) {
    gLink.KeyStops.InHand.push_back({key, physical, MachineMoveUnderWay()});
}

KeyPressInHand::~KeyPressInHand() {
    auto& hand = gLink.KeyStops.InHand;
    if (!hand.empty()) hand.pop_back();
}

void StopWentOut() {
    gLink.PositionBeforeStop = -1;
    KeyStopState& keys = gLink.KeyStops;
    const bool moving = MachineMoveUnderWay();
    if (moving || keys.MoveAsEventCame) {
        keys.StopSettling = true;
        keys.StopAt = Now();
        keys.MoveEndedSinceStop = !moving;
    }
    const auto& hand = gLink.KeyStops.InHand;
    if (hand.empty() || !hand.back().duringMove) return;
    HoldBack({hand.back().key, hand.back().physical, -1});
}

void WindowShown() {
    ForgetKeysLetGo();
    for (const Key& k : Down()) HoldBack(k);
    // The stop's window: shown while it settled.
    KeyStopState& keys = gLink.KeyStops;
    if (StopSettles()) {
        keys.StopWindowShownAt = Now();
        keys.StopWindowSeenAt = -1;
    }
    keys.StopSettling = false;
}

void WindowPainted() {
    KeyStopState& keys = gLink.KeyStops;
    if (keys.StopWindowShownAt >= 0 && keys.StopWindowSeenAt < 0) keys.StopWindowSeenAt = Now();
}

void WindowHidden() { gLink.KeyStops.StopWindowShownAt = -1; }

void EventComing() {
    KeyStopState& keys = gLink.KeyStops;
    keys.MoveAsEventCame = MachineMoveUnderWay();
    if (!keys.MoveAsEventCame) keys.MoveEndedSinceStop = true;
    StopSettles();
}

bool KeyEventTaken(int key, bool physical, KeyAct act, bool repeat) {
    if (act == KeyAct::Release) {
        if (!repeat) NoteReleased(key, physical);
        const auto it = Find(HeldBack(), key, physical);
        if (it == HeldBack().end()) return false;
        if (repeat) return true;
        if (!physical) HeldBack().erase(it);
        else it->releasedAt = Now();
        return true;
    }
    NotePressed(key, physical);
    if (const auto it = Find(HeldBack(), key, physical); it != HeldBack().end()) {
        if (RepeatOf(*it, repeat)) {
            it->releasedAt = -1;
            return true;
        }
        // Pressed anew: the key is a key like any other again.
        HeldBack().erase(it);
    }
    return NewPressHeldBack(key, physical, true);
}

bool KeyPressWouldBeTaken(int key, bool physical, bool repeat) {
    NotePressed(key, physical);
    const auto it = Find(HeldBack(), key, physical);
    if (it != HeldBack().end()) return RepeatOf(*it, repeat);
    // A press a shortcut takes comes no further: held back here, as the
    // press itself would be.
    return NewPressHeldBack(key, physical, !repeat);
}

}  // namespace qv
