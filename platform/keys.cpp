#include "platform/keys.h"

#include "platform/state.h"

namespace qv {

int16_t GetKeyState(int virtualKey) {
    const auto it = gPlatform.KeyStates.find(virtualKey);
    return it == gPlatform.KeyStates.end() ? 0 : it->second;
}

void SetKeyState(int virtualKey, int16_t state) { gPlatform.KeyStates[virtualKey] = state; }

void KeybdEvent(int virtualKey, int flags) { gPlatform.KeyEvents.push_back({virtualKey, flags}); }

}  // namespace qv
