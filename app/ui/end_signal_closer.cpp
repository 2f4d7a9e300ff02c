#include "app/ui/end_signal_closer.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/clock.h"

namespace qv {

namespace {

// How often what is still open is closed again.
constexpr int kAgainMs = 100;
// Closing a window may open another (a question of its closing steps); the
// program's windows never nest deeper than this.
constexpr int kMostWindows = 16;

// As its close box closes it. A message box without Cancel has no close box:
// it is rejected, which answers as a box closed without a choice.
void CloseAsItsCloseBox(QWidget* window) {
    if (window->close()) return;
    if (auto* box = qobject_cast<QMessageBox*>(window)) box->reject();
}

}  // namespace

EndSignalCloser::EndSignalCloser() {
    connect(&again_, &QTimer::timeout, this, &EndSignalCloser::CloseOpenWindows);
}

void EndSignalCloser::Start() {
    CloseOpenWindows();
    again_.start(kAgainMs);
}

void EndSignalCloser::CloseOpenWindows() {
    // A loop that pumps has its window's work still on the stack (the signal
    // itself may come in through such a pump): the window is closed once
    // that work has given up.
    if (GetClock().InsidePump()) return;
    // From the top down; a window that stays open holds those beneath it.
    for (int n = 0; n < kMostWindows; ++n) {
        QWidget* top = QApplication::activeModalWidget();
        if (top == nullptr) return;
        CloseAsItsCloseBox(top);
        if (QApplication::activeModalWidget() == top) return;
    }
}

}  // namespace qv
