#include "app/ui/qt_keys.h"

#include <QKeyEvent>
#include <QWidget>

#include "platform/keys.h"

namespace qv {

int VirtualKeyOf(int qtKey) {
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return '0' + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return VK_F1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
        case Qt::Key_Backspace: return VK_BACK;
        case Qt::Key_Tab: case Qt::Key_Backtab: return VK_TAB;
        case Qt::Key_Return: case Qt::Key_Enter: return VK_RETURN;
        case Qt::Key_Shift: return VK_SHIFT;
        case Qt::Key_Control: return VK_CONTROL;
        case Qt::Key_Alt: case Qt::Key_AltGr: return VK_MENU;
        case Qt::Key_Pause: return VK_PAUSE;
        case Qt::Key_CapsLock: return VK_CAPITAL;
        case Qt::Key_Escape: return VK_ESCAPE;
        case Qt::Key_Space: return VK_SPACE;
        case Qt::Key_PageUp: return VK_PRIOR;
        case Qt::Key_PageDown: return VK_NEXT;
        case Qt::Key_End: return VK_END;
        case Qt::Key_Home: return VK_HOME;
        case Qt::Key_Left: return VK_LEFT;
        case Qt::Key_Up: return VK_UP;
        case Qt::Key_Right: return VK_RIGHT;
        case Qt::Key_Down: return VK_DOWN;
        case Qt::Key_Insert: return VK_INSERT;
        case Qt::Key_Delete: return VK_DELETE;
        case Qt::Key_NumLock: return VK_NUMLOCK;
        default: return 0;
    }
}

int JogVirtualKeyOf(const QKeyEvent& event) {
    const int key = event.key();
    if (event.modifiers() & Qt::KeypadModifier) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9) return VK_NUMPAD0 + (key - Qt::Key_0);
        switch (key) {
            case Qt::Key_Asterisk: return VK_MULTIPLY;
            case Qt::Key_Plus: return VK_ADD;
            case Qt::Key_Enter: return VK_SEPARATOR;
            case Qt::Key_Minus: return VK_SUBTRACT;
            case Qt::Key_Period: case Qt::Key_Comma: return VK_DECIMAL;
            case Qt::Key_Slash: return VK_DIVIDE;
            default: break;
        }
    }
    const bool letterOrDigit = (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9);
    // On X11 and Wayland the native code is the Linux input code plus 8,
    // which for these keys is their set-1 position code.
    if (!letterOrDigit && event.nativeScanCode() > 8)
        if (const int vk = PunctuationKeyAt(static_cast<int>(event.nativeScanCode()) - 8)) return vk;
    // Without a native code (an offscreen or synthetic event): the US
    // layout's characters, shifted or not.
    switch (key) {
        case Qt::Key_Semicolon: case Qt::Key_Colon: return VK_OEM_1;
        case Qt::Key_Equal: case Qt::Key_Plus: return VK_OEM_PLUS;
        case Qt::Key_Comma: case Qt::Key_Less: return VK_OEM_COMMA;
        case Qt::Key_Minus: case Qt::Key_Underscore: return VK_OEM_MINUS;
        case Qt::Key_Period: case Qt::Key_Greater: return VK_OEM_PERIOD;
        case Qt::Key_Slash: case Qt::Key_Question: return VK_OEM_2;
        case Qt::Key_QuoteLeft: case Qt::Key_AsciiTilde: return VK_OEM_3;
        case Qt::Key_BracketLeft: case Qt::Key_BraceLeft: return VK_OEM_4;
        case Qt::Key_Backslash: case Qt::Key_Bar: return VK_OEM_5;
        case Qt::Key_BracketRight: case Qt::Key_BraceRight: return VK_OEM_6;
        case Qt::Key_Apostrophe: case Qt::Key_QuoteDbl: return VK_OEM_7;
        default: return VirtualKeyOf(key);
    }
}

int ShiftStateOf(Qt::KeyboardModifiers modifiers) {
    return (modifiers & Qt::ShiftModifier ? vbShiftMask : 0) | (modifiers & Qt::ControlModifier ? vbCtrlMask : 0) |
           (modifiers & Qt::AltModifier ? vbAltMask : 0);
}

int CharacterOf(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Escape: return 27;
        case Qt::Key_Return: case Qt::Key_Enter: return 13;
        case Qt::Key_Backspace: return 8;
        case Qt::Key_Tab: return 9;
        default: break;
    }
    // Ctrl with a letter gives its control character.
    if ((event.modifiers() & Qt::ControlModifier) && event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z)
        return 1 + (event.key() - Qt::Key_A);
    const QString text = event.text();
    if (text.isEmpty()) return 0;
    const QChar c = text.at(0);
    return c.isPrint() || c.unicode() < 32 ? c.unicode() : 0;
}

void RecordKeyEvent(const QKeyEvent& event) { RecordKeyEvent(event, VirtualKeyOf(event.key())); }

void RecordKeyEvent(const QKeyEvent& event, int virtualKey) {
    const int physicalKey = static_cast<int>(event.nativeScanCode());
    if (event.type() == QEvent::KeyPress) return KeyPressedAt(virtualKey, physicalKey, event.timestamp());
    KeyReleaseHeard(physicalKey, event.timestamp());
    // A held key repeats as release-press pairs; only the last, real release
    // lets go of it. A pair that Qt did not recognise is told by the key
    // table from the press that follows its release, by the keyboard's time
    // (platform/keys.h).
    if (!event.isAutoRepeat()) KeyReleasedAt(virtualKey, physicalKey, event.timestamp());
}

bool IsKeyRepeat(const QKeyEvent& event) {
    if (event.isAutoRepeat()) return true;
    // A press, or the shortcuts' look at one before it: the same press, and
    // the same answer.
    return event.type() != QEvent::KeyRelease &&
           IsRepeatPress(static_cast<int>(event.nativeScanCode()), event.timestamp());
}

QWidget* KeyReceiverOf(QWidget* window) {
    QWidget* focused = window->focusWidget();
    return focused != nullptr ? focused : window;
}

void RecordHeldModifiers(Qt::KeyboardModifiers modifiers) {
    SetKeyState(VK_SHIFT, modifiers & Qt::ShiftModifier ? kKeyDown : 0);
    SetKeyState(VK_CONTROL, modifiers & Qt::ControlModifier ? kKeyDown : 0);
    SetKeyState(VK_MENU, modifiers & Qt::AltModifier ? kKeyDown : 0);
}

}  // namespace qv
