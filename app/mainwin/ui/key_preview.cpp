#include "app/mainwin/ui/key_preview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "app/mainwin/keys_and_mouse.h"
#include "app/ui/qt_keys.h"

namespace qv {

KeyPreview::KeyPreview(QWidget* mainWindow) : QObject(mainWindow), mainWindow_(mainWindow) {
    qApp->installEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // Qt hands a key to each widget up to the window: take it once, at the
    // widget that has it first (a key that pauses the run comes back to the
    // parents after the pause window has closed, before the window system
    // gives the focus back).
    if (!widget || widget != KeyReceiverOf(widget->window())) return false;
    RecordKeyEvent(*key);
    if (event->type() != QEvent::KeyPress || widget->window() != mainWindow_) return false;
    int16_t code = static_cast<int16_t>(VirtualKeyOf(key->key()));
    int16_t shift = static_cast<int16_t>(ShiftStateOf(key->modifiers()));
    const int16_t before = code;
    const bool repeat = IsKeyRepeat(*key);
    Form_KeyDown(code, shift, repeat);
    if (before != 0 && code == 0) return true;  // swallowed: the control never sees it
    int16_t character = static_cast<int16_t>(CharacterOf(*key));
    if (character != 0) Form_KeyPress(character, repeat);
    return false;
}

}  // namespace qv
