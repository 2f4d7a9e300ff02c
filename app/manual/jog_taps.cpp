/*
 * Keeps the queue of jog-key taps made while a key jog runs. TapWaits stores a tap with a snapshot
 * of the window's settings, and NextWaitingTap hands out the oldest one that is still recent and
 * whose snapshot still matches. BoardSilentAt and KeysHandledLate in the window's state decide
 * which taps are too old.
 */
#include "app/manual/jog_taps.h"

#include "app/link/state.h"
#include "app/mainwin/state.h"
#include "app/manual/jog_motion.h"
#include "platform/clock.h"
#include "platform/keyboard_clock.h"
#include "platform/keys.h"

namespace qv {

namespace {

Qb710JogWindow& W() { return gManual.qb710Jog; }

KeyJogShown Shown() {
    const Qb710JogWindow& w = W();
    KeyJogShown shown;
    shown.optFreeForm = w.optFreeForm;
    shown.distance = SelectedJogDistance();
    if (shown.distance != 0) shown.distanceText = w.txtMeasuredMove[shown.distance];
    shown.aDistanceText = w.txtAAxisMeasuredMove;
    shown.optM2P_Feed = w.optM2P_Feed;
    shown.feedText = w.txtM2P_feedrate;
    shown.aRpmText = w.txtAAxisRPM;
    return shown;
}

// What ends the window's jogs ends the taps waiting for them.
bool JogsEnded() {
    const Qb710JogWindow& w = W();
    return !w.Loaded || w.StopRequested || w.JogStopped || gMainWin.QuitRequested || gLink.QB710InUse == 0;
}

}  // namespace

void KeyPressHandled(uint64_t keyboardTime) {
    W().KeysHandledLate = GetClock().MonotonicSeconds() - KeyEventMadeAt(keyboardTime);
}

void TapWaits(int keyCode, uint64_t keyboardTime) {
    const double madeAt = KeyEventMadeAt(keyboardTime);
    // A tap made before the board fell silent may be delivered only afterwards; its time on the
    // keyboard still rules it out.
    if (madeAt <= W().BoardSilentAt) return;
    W().TapsWaiting.push_back({keyCode, KeyPressNumber(keyCode), madeAt, Shown()});
}

void DropWaitingTaps() { W().TapsWaiting.clear(); }

void BoardFoundSilent() {
    W().BoardSilentAt = GetClock().MonotonicSeconds();
    DropWaitingTaps();
}

void JogQuestionAnswered(double askedAt) {
    if (GetClock().MonotonicSeconds() - askedAt > kBoardSilentAfter) BoardFoundSilent();
}

bool NextWaitingTap(JogTap& tap) {
    auto& waiting = W().TapsWaiting;
    if (JogsEnded()) waiting.clear();
    // Now on the keyboard's time, as far as the window has heard it.
    const double now = GetClock().MonotonicSeconds() - W().KeysHandledLate;
    while (!waiting.empty()) {
        tap = waiting.front();
        waiting.erase(waiting.begin());
        // If keys arrive 0.3 s late, a tap made at 10.0 and looked at when the clock shows 10.7
        // has waited 0.4 s and may jog. Taps that fail either test are already removed.
        if (now - tap.madeAt <= kTapWaits && tap.shown == Shown()) return true;
    }
    return false;
}

}  // namespace qv
