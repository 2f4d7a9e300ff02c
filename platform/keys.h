#pragma once
// Keyboard state as the Windows polls see it, kept in gPlatform. The program
// feeds the table from its key events; synthetic key events are recorded and
// have no other effect.
#include <cstdint>

namespace qv {

constexpr int VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_SHIFT = 16, VK_CONTROL = 17, VK_MENU = 18,
              VK_PAUSE = 19, VK_CAPITAL = 20, VK_ESCAPE = 27, VK_SPACE = 32, VK_PRIOR = 33, VK_NEXT = 34,
              VK_END = 35, VK_HOME = 36, VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40, VK_INSERT = 45,
              VK_DELETE = 46, VK_F1 = 112, VK_F12 = 123;
// Letters and digits are their upper-case character codes ('A' = 65).
constexpr int VK_NUMLOCK = 144;
// The keypad: digits 0..9 are VK_NUMPAD0 + n; then *, +, Enter, -, ., /.
constexpr int VK_NUMPAD0 = 96, VK_MULTIPLY = 106, VK_ADD = 107, VK_SEPARATOR = 108, VK_SUBTRACT = 109,
              VK_DECIMAL = 110, VK_DIVIDE = 111;
// The punctuation keys of the US layout: ; = , - . / ` [ \ ] '
constexpr int VK_OEM_1 = 186, VK_OEM_PLUS = 187, VK_OEM_COMMA = 188, VK_OEM_MINUS = 189, VK_OEM_PERIOD = 190,
              VK_OEM_2 = 191, VK_OEM_3 = 192, VK_OEM_4 = 219, VK_OEM_5 = 220, VK_OEM_6 = 221, VK_OEM_7 = 222;

// The jog keys' code: the PC keyboard's set-1 make code (US layout, no
// extended prefix) of a virtual key; 0 for a key without one (Enter, Esc,
// the arrows and the other navigation keys, F11, F12, the lock keys, media
// keys). Only codes 0..128 and the punctuation keys are looked up.
int16_t ScanCodeOfKey(int virtualKey);
// The punctuation key that sits at a keyboard position, given as the set-1
// code of the position (the Linux input code of the key); 0 when the
// position holds no punctuation key.
int PunctuationKeyAt(int positionCode);
// Shift state of the key events: Shift 1, Ctrl 2, Alt 4.
constexpr int vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4;
// The bit of GetKeyState that tells a key is held.
constexpr int16_t kKeyDown = static_cast<int16_t>(0x8000);
constexpr int KEYEVENTF_KEYUP = 2;

// GetKeyState: bit 0 = toggled (NumLock, CapsLock on), bit 15 = pressed.
int16_t GetKeyState(int virtualKey);
void SetKeyState(int virtualKey, int16_t state);

// A key of the keyboard pressed or let go, as `virtualKey`; `physicalKey` is
// the window system's code of the key on the keyboard (0 when it gives none).
// A `virtualKey` of 0 tells only of the physical key (the window system's
// own record of the keyboard, heard besides the window's key events).
// A release lets go of every virtual key its physical key was pressed as:
// with Shift or NumLock changed while it was held, the window system names
// the released key differently (keypad 6 pressed as VK_NUMPAD0 + 6 comes back
// as the Right arrow).
// The X server repeats a held key as a release and a press of it, and the
// window system marks the pair as a repeat only when the press has already
// come in with the release; on a busy machine it comes later, and the pair
// looks like a real release and a new press. So a release of a physical key
// is taken only when no press of that key has followed within
// kRepeatPressGap; until then the key reads as held (a press after the gap
// is a new press of a key let go). A release without a physical key is taken
// at once.
inline constexpr double kRepeatPressGap = 0.06;  // seconds
void KeyPressed(int virtualKey, int physicalKey);
void KeyReleased(int virtualKey, int physicalKey);
// The same, with the keyboard's time of the event (`time`, the window
// system's stamp in milliseconds; 0 unknown, as above). A press whose time
// the keyboard does not pair with the key's release (IsRepeatPress) is the
// key let go and pressed anew, however late a busy program handles the two
// and however close together: the release is taken then, and the press is a
// new one (KeyPressNumber).
void KeyPressedAt(int virtualKey, int physicalKey, uint64_t time);
void KeyReleasedAt(int virtualKey, int physicalKey, uint64_t time);
// How many times the virtual key has gone down from up. A hold that began
// with one press ends when the key reads up or has been pressed anew: a
// release and a press handled together leave the key down, but the hold
// was let go.
uint64_t KeyPressNumber(int virtualKey);
// Every held key and mouse button let go (the window lost the focus or the
// mouse grab); toggle states (NumLock) are kept.
void ReleaseAllKeys();

// The X server stamps both halves of a repeat's release-press pair with the
// same moment of its clock (milliseconds), and only a held key gives a press
// that close to its release. So a press of a physical key at the moment that
// key was last heard going up (within kRepeatPairMs) is a repeat, whoever
// delivered the two and however far apart: a key held while the focus came
// to a window, or held on after the program ended its jog, presses nothing
// until it has been let go. Time 0 is unknown and matches nothing.
inline constexpr uint32_t kRepeatPairMs = 10;
void KeyReleaseHeard(int physicalKey, uint64_t time);
bool IsRepeatPress(int physicalKey, uint64_t time);

// keybd_event: recorded in gPlatform.KeyEvents only.
void KeybdEvent(int virtualKey, int flags);

}  // namespace qv
