#pragma once
// The operator at the real file dialogs and message boxes of a test: a name
// typed into the next file dialog, every message box answered.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace qv::test {

// Acts on the next modal window once it is up.
inline void WhenShown(std::function<void(QWidget*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            act(w);
        }
    });
    timer->start();
}

// Types a name into the next file dialog and accepts it, as the operator
// does. A dialog that stays open (its own question answered No) is
// cancelled, so that a test cannot wait on it for ever.
inline void ChooseInFileDialog(const QString& name) {
    WhenShown([name](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        // Typed into the name box: selectFile leaves the box alone while it
        // has the keyboard focus, which it may or may not have yet.
        auto* box = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(box, nullptr);
        box->setText(name);
        static_cast<QDialog*>(dialog)->accept();
        if (dialog->isVisible()) dialog->reject();
    });
}

// Answers every message box that comes up while it lives, also one that a
// file dialog opens from inside its own accept, and notes its text.
class MessageBoxAnswerer {
public:
    explicit MessageBoxAnswerer(QMessageBox::StandardButton answer) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this, answer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->button(answer)) return;
            texts.push_back(box->text());
            box->button(answer)->click();
        });
        timer_.start();
    }
    QStringList texts;

private:
    QTimer timer_;
};

}  // namespace qv::test
