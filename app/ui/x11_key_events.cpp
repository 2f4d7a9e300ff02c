#include "app/ui/x11_key_events.h"

#include <xcb/xcb.h>

#include <QCoreApplication>

#include "platform/keys.h"

namespace qv {

bool X11KeyEvents::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || message == nullptr) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7f) {
        case XCB_KEY_PRESS: {
            const auto* press = static_cast<const xcb_key_press_event_t*>(message);
            // The key's code on the keyboard is what Qt gives as the native
            // scan code: the table joins this press with Qt's own. Its time
            // tells a let-go and a new press from a repeat, however late
            // both are handled.
            KeyPressedAt(0, press->detail, press->time);
            break;
        }
        case XCB_KEY_RELEASE: {
            const auto* release = static_cast<const xcb_key_release_event_t*>(message);
            // A release Qt drops (a window the modal jog window blocks) still
            // tells when the key went up.
            KeyReleasedAt(0, release->detail, release->time);
            break;
        }
        case XCB_FOCUS_OUT: {
            const auto* focus = static_cast<const xcb_focus_out_event_t*>(message);
            // The focus only passed to a child of the window, or the event
            // tells where the pointer is: the window keeps the keyboard.
            if (focus->detail == XCB_NOTIFY_DETAIL_INFERIOR || focus->detail == XCB_NOTIFY_DETAIL_POINTER) break;
            // Qt hands the window the key events it read before this one only
            // after this filter has seen it: a held key's last repeat would
            // press the key again after an immediate let-go. The let-go waits
            // for them.
            QMetaObject::invokeMethod(QCoreApplication::instance(), [] { ReleaseAllKeys(); }, Qt::QueuedConnection);
            break;
        }
        default:
            break;
    }
    // Qt goes on with every event as it would without this filter.
    return false;
}

void WatchX11KeyEvents() {
    static X11KeyEvents filter;
    if (QCoreApplication::instance() != nullptr) QCoreApplication::instance()->installNativeEventFilter(&filter);
}

}  // namespace qv
