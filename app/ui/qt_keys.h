#pragma once
// Qt's key events as the program sees keys: Windows virtual-key codes, the
// shift state (Shift 1, Ctrl 2, Alt 4) and the character a key produced.
#include <Qt>

class QKeyEvent;
class QWidget;

namespace qv {

// The virtual-key code of a Qt key; 0 for a key without one.
int VirtualKeyOf(int qtKey);
// The virtual-key code of a key event as the jog keys know keys: keypad keys
// by the keypad modifier (VK_NUMPAD0.., keypad Enter VK_SEPARATOR), the
// punctuation keys by where they sit on the keyboard (whatever the layout
// prints on them), the rest as VirtualKeyOf.
int JogVirtualKeyOf(const QKeyEvent& event);
int ShiftStateOf(Qt::KeyboardModifiers modifiers);
// The character code the key produces (Escape 27, Enter 13, Ctrl+A 1 ...);
// 0 for a key that produces none.
int CharacterOf(const QKeyEvent& event);
// Feeds the key state table from a key press or release: the key as
// `virtualKey`, or as VirtualKeyOf. A release lets go of the physical key,
// whatever it was pressed as, unless a press of that key follows within the
// auto-repeat's gap (platform/keys.h).
void RecordKeyEvent(const QKeyEvent& event);
void RecordKeyEvent(const QKeyEvent& event, int virtualKey);
// The event is the keyboard's repeat of a held key: marked so by Qt, or a
// press at the moment its key was heard going up (Qt marks a repeat only when
// the press came in with the release; platform/keys.h). The one answer for
// every look at a press: the shortcuts' (ShortcutOverride), the application's
// and each window's.
bool IsKeyRepeat(const QKeyEvent& event);
// The widget the window system hands a key of `window` to first: the control
// of the window that has the focus, the window itself when none has; Qt then
// offers a key that widget ignores to each of its parents in turn. The window
// keeps its focused control while another window has the focus (a modal
// window opened by the key), so a key is told from its offers to the parents
// even when the focus went away and came back meanwhile.
QWidget* KeyReceiverOf(QWidget* window);
// Before the window has seen a key: the modifier keys held now.
void RecordHeldModifiers(Qt::KeyboardModifiers modifiers);

}  // namespace qv
