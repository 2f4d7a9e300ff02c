#include "app/ui/end_signal_closer.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QVariant>

#include "platform/clock.h"

namespace qv {

namespace {

// How often what is still open is closed again.
constexpr int kAgainMs = 100;
// Closing a window may open another (a question of its closing steps); the
// program's windows never nest deeper than this.
constexpr int kMostWindows = 16;
// How many of the program's loops were pumping when a window was shown.
constexpr const char* kShownAtPumpDepth = "qvShownAtPumpDepth";

// As its close box closes it. A message box without Cancel has no close box:
// it is rejected, which answers as a box closed without a choice.
void CloseAsItsCloseBox(QWidget* window) {
    if (window->close()) return;
    if (auto* box = qobject_cast<QMessageBox*>(window)) box->reject();
}

// A loop of the program pumps above the window's own modal loop: the
// window's work (a search, a test, a held jog) is still on the stack. A
// window opened from within a loop that pumps (the pause window a key opens
// during a run) waits for the operator in its own loop above that pump, and
// nothing of its own is under way.
bool WorkUnderWay(const QWidget* window) {
    const QVariant shownAt = window->property(kShownAtPumpDepth);
    return GetClock().PumpDepth() > (shownAt.isValid() ? shownAt.toInt() : 0);
}

}  // namespace

EndSignalCloser::EndSignalCloser() {
    connect(&again_, &QTimer::timeout, this, &EndSignalCloser::CloseOpenWindows);
    qApp->installEventFilter(this);
}

EndSignalCloser::~EndSignalCloser() { qApp->removeEventFilter(this); }

bool EndSignalCloser::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget != nullptr && widget->isWindow()) widget->setProperty(kShownAtPumpDepth, GetClock().PumpDepth());
    }
    return false;
}

void EndSignalCloser::Start() {
    CloseOpenWindows();
    again_.start(kAgainMs);
}

void EndSignalCloser::CloseOpenWindows() {
    // From the top down; a window that stays open holds those beneath it. A
    // window whose work is under way is closed once that work has given up
    // (the signal itself may come in through the pump of that work).
    for (int n = 0; n < kMostWindows; ++n) {
        QWidget* top = QApplication::activeModalWidget();
        if (top == nullptr || WorkUnderWay(top)) return;
        CloseAsItsCloseBox(top);
        if (QApplication::activeModalWidget() == top) return;
    }
}

}  // namespace qv
