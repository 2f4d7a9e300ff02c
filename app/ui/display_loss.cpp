#include "app/ui/display_loss.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QThread>
#include <cstdlib>
#include <utility>

namespace qv {

namespace {

xcb_connection_t* gConnection = nullptr;
std::function<void()> gEnded;
QtMessageHandler gPrevious = nullptr;
bool gTaken = false;

bool OnMainThread() {
    return QCoreApplication::instance() != nullptr &&
           QThread::currentThread() == QCoreApplication::instance()->thread();
}

// Every report of the window system passes here. The xcb layer reports a
// broken connection on the main thread right before it ends the process;
// the report is printed as ever, then the program's end runs in its place.
void OnReport(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (gPrevious != nullptr) gPrevious(type, context, text);
    SeeDisplayLoss();
}

}  // namespace

void SeeDisplayLoss() {
    if (gTaken || !gEnded || gConnection == nullptr || !OnMainThread()) return;
    if (xcb_connection_has_error(gConnection) == 0) return;
    gTaken = true;
    gEnded();
    std::exit(1);
}

void WatchDisplayLoss(std::function<void()> ended) {
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 == nullptr || x11->connection() == nullptr) return;
    gConnection = x11->connection();
    gEnded = std::move(ended);
    QtMessageHandler previous = qInstallMessageHandler(OnReport);
    if (previous != OnReport) gPrevious = previous;
}

void StopWatchingDisplayLoss() { gEnded = nullptr; }

}  // namespace qv
