#pragma once
// The operator at the real pause window: the window over `parent`, the
// screen's pause view for the life of this object, and every 10 ms, while it
// is the modal window in front, `act` on it (what the operator notes or
// presses there; it looks for itself whether the window is ready for that).
// For the Qt view tests.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <utility>

#include "app/interp/ui/key_pause_window.h"
#include "app/screen.h"
#include "tests/support/installed.h"

namespace qv::test {

class PauseWindowOperator {
public:
    PauseWindowOperator(QWidget* parent, std::function<void(KeyPauseWindow&)> act)
        : window_(parent), view_(gScreen.keyPause, window_), act_(std::move(act)) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (QApplication::activeModalWidget() == &window_) act_(window_);
        });
        timer_.start();
    }
    PauseWindowOperator(const PauseWindowOperator&) = delete;
    PauseWindowOperator& operator=(const PauseWindowOperator&) = delete;

    KeyPauseWindow& Window() { return window_; }

private:
    // Destroyed in reverse: the timer stops before the view and the window go.
    KeyPauseWindow window_;
    Installed<KeyPauseView> view_;
    std::function<void(KeyPauseWindow&)> act_;
    QTimer timer_;
};

}  // namespace qv::test
