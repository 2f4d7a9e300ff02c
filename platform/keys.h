#pragma once
// Keyboard state as the Windows polls see it, kept in gPlatform. The program
// feeds the table from its key events; synthetic key events are recorded and
// have no other effect.
#include <cstdint>

namespace qv {

constexpr int VK_NUMLOCK = 144;
constexpr int KEYEVENTF_KEYUP = 2;

// GetKeyState: bit 0 = toggled (NumLock, CapsLock on), bit 15 = pressed.
int16_t GetKeyState(int virtualKey);
void SetKeyState(int virtualKey, int16_t state);

// keybd_event: recorded in gPlatform.KeyEvents only.
void KeybdEvent(int virtualKey, int flags);

}  // namespace qv
