#pragma once
// Program-wide state of the platform layer: the screen's mouse pointer and the
// key state table the Windows polls read. Plain data; tests reset it by
// assigning a default-constructed instance.
#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace qv {

// A keybd_event call, recorded only.
struct SyntheticKeyEvent {
    int virtualKey = 0;
    int flags = 0;
};

struct PlatformState {
    // Screen.MousePointer: vbDefault or vbHourglass (platform/mouse_pointer.h).
    // Written through SetMousePointer (app/screen.h), which tells the view.
    int16_t MousePointer = 0;
    // GetKeyState per virtual-key code, fed from the window system's key
    // events (SetKeyState); a key never seen reads 0.
    std::map<int, int16_t> KeyStates;
    // The virtual keys each held key of the keyboard was pressed as, by the
    // window system's code of the physical key.
    std::map<int, std::set<int>> HeldKeys;
    // Releases of held keys not yet taken, by physical key: when the key
    // was heard to go up (monotonic seconds), on the keyboard's clock
    // (milliseconds, 0 unknown), and the virtual key it was released as.
    struct HeardRelease {
        double at = 0;
        uint64_t time = 0;
        int releasedAs = 0;
    };
    std::map<int, HeardRelease> ReleasesHeard;
    // When each physical key was last heard going up, on the window
    // system's clock (milliseconds), repeats' releases included.
    std::map<int, uint64_t> ReleaseTimes;
    // How many times each virtual key has gone down from up.
    std::map<int, uint64_t> Presses;
    // The keyboard's clock against the program's (platform/keyboard_clock.h):
    // the last stamp heard, the keyboard's milliseconds taken on across its
    // wraps, and the smallest gap seen between an event's stamp and its
    // handling (seconds).
    struct KeyboardClock {
        bool known = false;
        uint32_t lastStamp = 0;
        int64_t milliseconds = 0;
        double gap = 0;
    };
    KeyboardClock Keyboard;
    // Every keybd_event, in order.
    std::vector<SyntheticKeyEvent> KeyEvents;
};

extern PlatformState gPlatform;

}  // namespace qv
