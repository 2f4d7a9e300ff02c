#pragma once
// The keyboard as the X server reports it, for the key-state table.
//
// Qt drops a key event meant for a window that a modal window blocks before
// any widget or event filter sees it, and the X server sends a key's release
// to whichever window has the focus at that moment. A key held in the jog
// window and let go after the focus moved to the main window behind it would
// then never read as released, and the jog would run on. This filter sees the
// X events before Qt's modal blocking and records every press and release of
// a physical key, and counts every held key and button as let go when one of
// the program's windows loses the focus (the next release may go to another
// program).
#include <QAbstractNativeEventFilter>

namespace qv {

class X11KeyEvents : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
};

// Installs one filter on the application for its lifetime; it acts only on
// X11's events.
void WatchX11KeyEvents();

}  // namespace qv
