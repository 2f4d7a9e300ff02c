#pragma once
// A test that waits for a modal window to close, and would wait for ever if
// it did not: after `ms` real milliseconds every modal window still open is
// hidden (which ends its modal loop) and the guard says so.
#include <QApplication>
#include <QObject>
#include <QTimer>
#include <QWidget>

namespace qv::test {

class ModalGuard {
public:
    explicit ModalGuard(int ms = 5000) {
        QTimer::singleShot(ms, &context_, [this] {
            hung = true;
            while (QWidget* open = QApplication::activeModalWidget()) open->hide();
        });
    }
    bool hung = false;

private:
    QObject context_;
};

}  // namespace qv::test
