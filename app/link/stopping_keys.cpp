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

using Stopping = KeyStopState::Stopping;

std::vector<Stopping>& Stopped() { return gLink.KeyStops.Stopped; }

std::vector<Stopping>::iterator Find(int key, bool physical) {
    return std::find_if(Stopped().begin(), Stopped().end(),
                        [&](const Stopping& s) { return s.key == key && s.physical == physical; });
}

// A press of a key that stopped the machine is its repeat when the keyboard
// marks it so, or when it follows the key's release within the gap.
bool RepeatOf(const Stopping& s, bool repeat) {
    if (repeat) return true;
    return s.releasedAt >= 0 && GetClock().MonotonicSeconds() - s.releasedAt < kStoppingKeyRepeatGap;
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
    const auto& hand = gLink.KeyStops.InHand;
    if (hand.empty() || !hand.back().duringMove) return;
    const KeyStopState::Press& press = hand.back();
    const auto it = Find(press.key, press.physical);
    if (it != Stopped().end()) it->releasedAt = -1;
    else Stopped().push_back({press.key, press.physical, -1});
}

bool KeyEventTaken(int key, bool physical, KeyAct act, bool repeat) {
    const auto it = Find(key, physical);
    if (it == Stopped().end()) return false;
    if (act == KeyAct::Release) {
        if (repeat) return true;
        if (!physical) Stopped().erase(it);
        else it->releasedAt = GetClock().MonotonicSeconds();
        return true;
    }
    if (RepeatOf(*it, repeat)) {
        it->releasedAt = -1;
        return true;
    }
    // Pressed anew: the key is a key like any other again.
    Stopped().erase(it);
    return false;
}

bool KeyPressWouldBeTaken(int key, bool physical, bool repeat) {
    const auto it = Find(key, physical);
    return it != Stopped().end() && RepeatOf(*it, repeat);
}

}  // namespace qv
