#include "platform/keyboard_clock.h"

#include "platform/clock.h"
#include "platform/state.h"

namespace qv {

double KeyEventMadeAt(uint64_t keyboardTime) {
    const double now = GetClock().MonotonicSeconds();
    if (keyboardTime == 0) return now;
    PlatformState::KeyboardClock& k = gPlatform.Keyboard;
    const uint32_t stamp = static_cast<uint32_t>(keyboardTime);
    // The stamp taken on from the last one heard, across the wrap; an event
    // handed over out of turn is a little before it.
    if (!k.known) k.milliseconds = stamp;
    else k.milliseconds += static_cast<int32_t>(stamp - k.lastStamp);
    k.lastStamp = stamp;
    const double made = static_cast<double>(k.milliseconds) / 1000;
    if (!k.known || now - made < k.gap) k.gap = now - made;
    k.known = true;
    return made + k.gap;
}

}  // namespace qv
