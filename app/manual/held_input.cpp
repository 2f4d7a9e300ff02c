#include "app/manual/held_input.h"

#include "app/link/state.h"
#include "app/mainwin/state.h"
#include "app/manual/state.h"
#include "platform/keys.h"
#include "platform/state.h"

namespace qv {

void ReleaseHeldKeysAndButtons() {
    for (auto& [key, state] : gPlatform.KeyStates) state = static_cast<int16_t>(state & 1);
}

bool HoldGoesOn(int virtualKey) {
    return GetKeyState(virtualKey) < 0 && !gManual.qb710Jog.StopRequested && !gMainWin.QuitRequested &&
           gLink.QB710InUse != 0;
}

}  // namespace qv
