// Jogging from the keyboard (function 11) and its settings: steps per tap (8)
// and the eight jog keys (16).
#include "driver/vexlin/abort_check.h"
#include "driver/vexlin/card_ports.h"
#include "driver/vexlin/driver_state.h"
#include "driver/vexlin/jog_axis.h"
#include "driver/vexlin/slots.h"

namespace qv::vexlin {

namespace {

constexpr int kFirstPosition = 3;

bool KeyPressPending() { return (g.shell.lastScanCode & 0x80) == 0; }

// Waits for the next key press; false when none comes within the wait's limit.
bool WaitForKeyPress() {
    for (uint32_t polls = 0; polls < g.shell.operatorPollLimit; ++polls) {
        if (KeyPressPending()) return true;
        Io().Spin(100);
    }
    return false;
}

}  // namespace

// Field: steps per jog tap; 0 is taken as 1.
void SetJogStepCount(SlotArgs& a) { g.jog.stepCount = a.Word(0) == 0 ? 1 : a.Word(0); }

// Fields: scan codes of axis 1 +, 1 -, 2 -, 2 +, 3 -, 3 +, 4 -, 4 +.
void SetJogKeys(SlotArgs& a) {
    for (int i = 0; i < 8; ++i) g.jog.keys[i] = a.Byte(i);
}

// Fields: fast and slow counts, the scan code that started the jog, positions
// of axes 1 to 4 (in/out). A key press handles that key and ends when no
// further key is pending; a release code handles keys until Enter.
void KeyboardJog(SlotArgs& a) {
    if (!CardReady()) return;
    const uint8_t scanCode = a.Byte(2);
    g.shell.lastScanCode = scanCode;
    const uint16_t speed = g.timing.speedCount;
    JogStart(a, kFirstPosition);
    const bool single = (scanCode & 0x80) == 0;
    while (!JogStopped()) {
        if (single ? !KeyPressPending() : !WaitForKeyPress()) break;
        const uint8_t key = g.shell.lastScanCode;
        Debounce();
        const bool held = KeyPressPending();
        const int axis = JogKeyMap(key);
        if (key == kEnterKey) break;
        if (!held) {
            if (axis != 0) JogTap(axis);
            continue;
        }
        if (axis == 0) break;
        JogAxis(axis);
    }
    JogEnd(a, kFirstPosition, speed);
}

}  // namespace qv::vexlin
