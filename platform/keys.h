#pragma once
// Keyboard state as the Windows polls see it. The program feeds the table from
// its key events; synthetic key events are recorded and have no other effect.
#include <cstdint>
#include <vector>

namespace qv {

constexpr int VK_NUMLOCK = 144;
constexpr int KEYEVENTF_KEYUP = 2;

// GetKeyState: bit 0 = toggled (NumLock, CapsLock on), bit 15 = pressed.
int16_t GetKeyState(int virtualKey);
void SetKeyState(int virtualKey, int16_t state);
void ClearKeyStates();

struct SyntheticKeyEvent {
    int virtualKey = 0;
    int flags = 0;
};

// keybd_event: recorded only.
void KeybdEvent(int virtualKey, int flags);
const std::vector<SyntheticKeyEvent>& RecordedKeyEvents();
void ClearRecordedKeyEvents();

}  // namespace qv
