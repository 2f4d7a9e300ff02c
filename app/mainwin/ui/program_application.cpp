#include "app/mainwin/ui/program_application.h"

#include <QAbstractButton>
#include <QKeyEvent>

#include "app/link/stopping_keys.h"
#include "app/ui/qt_keys.h"
#include "platform/keyboard_clock.h"
#include "platform/keys.h"

namespace qv {

namespace {

// The key as the rule knows it: the keyboard's code of the key, or, for an
// event without one (a synthetic event), Qt's code of the key.
struct KeyName {
    int key;
    bool physical;
};

KeyName NameOf(const QKeyEvent& event) {
    const int physicalKey = static_cast<int>(event.nativeScanCode());
    if (physicalKey != 0) return {physicalKey, true};
    return {event.key(), false};
}

// A key event kept from the windows still tells the key table what the key
// does: the hold loops read it. As every window records a key: as the
// program's key and as the jog keys know it (the keypad).
void Record(const QKeyEvent& event) {
    const int key = VirtualKeyOf(event.key()), jogKey = JogVirtualKeyOf(event);
    RecordKeyEvent(event, key);
    if (jogKey != key) RecordKeyEvent(event, jogKey);
}

// A window of its own, which the keyboard's keys go to while it is active. A
// menu or a list that drops down goes with the control that opened it, and a
// tool tip takes no keys.
bool TakesKeys(const QWidget& widget) {
    if (!widget.isWindow()) return false;
    const Qt::WindowType type = widget.windowType();
    return type != Qt::Popup && type != Qt::ToolTip;
}

}  // namespace

ProgramApplication::ProgramApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool ProgramApplication::notify(QObject* receiver, QEvent* event) {
    const QEvent::Type type = event->type();
    EventComing();
    if (type == QEvent::Paint) {
        auto* widget = qobject_cast<QWidget*>(receiver);
        if (widget == nullptr || !widget->isWindow()) return QApplication::notify(receiver, event);
        // Seen once it is painted: the keys handed over meanwhile were
        // pressed before it could be.
        const bool done = QApplication::notify(receiver, event);
        WindowPainted(widget);
        return done;
    }
    if (type == QEvent::Show || type == QEvent::Hide) {
        if (auto* window = qobject_cast<QWidget*>(receiver); window != nullptr && TakesKeys(*window)) {
            // A question: the program waits on the window for its answer.
            if (type == QEvent::Show) WindowShown(window, window->isModal());
            else WindowHidden(window);
        }
        return QApplication::notify(receiver, event);
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return QApplication::notify(receiver, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const KeyName name = NameOf(*key);
    // Judged by when it was made, however late the program gets to it.
    const double madeAt = KeyEventMadeAt(key->timestamp());
    if (type == QEvent::ShortcutOverride) {
        // Claimed here, the press that follows comes as a key press, which
        // is then kept from the windows: no shortcut acts on it.
        if (!KeyPressWouldBeTaken(name.key, name.physical, IsKeyRepeat(*key), madeAt))
            return QApplication::notify(receiver, event);
        event->accept();
        return true;
    }
    if (type == QEvent::KeyRelease) {
        // Every release, whichever window takes it: a repeat's press is told
        // by its time.
        KeyReleaseHeard(static_cast<int>(key->nativeScanCode()), key->timestamp());
        if (!KeyEventTaken(name.key, name.physical, KeyAct::Release, key->isAutoRepeat(), madeAt))
            return QApplication::notify(receiver, event);
        Record(*key);
        // A button the key's press held down comes up without a click. The
        // window system hands the key to the window first, which passes it
        // on to its focused control.
        QWidget* control = qobject_cast<QWidget*>(receiver);
        if (control == nullptr) control = QApplication::focusWidget();
        if (auto* button = qobject_cast<QAbstractButton*>(control); button != nullptr && button->isDown())
            button->setDown(false);
        return true;
    }
    if (KeyEventTaken(name.key, name.physical, KeyAct::Press, IsKeyRepeat(*key), madeAt)) {
        Record(*key);
        return true;
    }
    const KeyPressInHand inHand(name.key, name.physical);
    return QApplication::notify(receiver, event);
}

}  // namespace qv
