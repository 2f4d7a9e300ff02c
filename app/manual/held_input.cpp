/*
 * Tells the hold loops whether a key or button is still held from the same press, reading the
 * key-state table together with the shared stop flags.
 */
#include "app/manual/held_input.h"

#include "app/link/state.h"
#include "app/mainwin/state.h"
#include "app/manual/state.h"
#include "platform/keys.h"

namespace qv {

void ReleaseHeldKeysAndButtons() { ReleaseAllKeys(); }

bool HoldGoesOn(int virtualKey, uint64_t press) {
    const Qb710JogWindow& jog = gManual.qb710Jog;
    return GetKeyState(virtualKey) < 0 && KeyPressNumber(virtualKey) == press && !jog.StopRequested &&
           !jog.JogStopped && !gMainWin.QuitRequested && gLink.QB710InUse != 0;
}

}  // namespace qv
