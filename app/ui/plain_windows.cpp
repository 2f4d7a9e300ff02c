/*
 * Builds a window as a small dialog and shows it in one of two ways. A modal one holds the caller
 * in its own event loop and is deleted when that loop ends. A modeless one is remembered by name
 * in modeless_, so showing it again raises the open dialog.
 */
#include "app/ui/plain_windows.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

namespace {

QDialog* MakeWindow(const PlainWindow& window, QWidget* owner) {
    auto* dialog = new QDialog(owner);
    dialog->setObjectName(window.name);
    dialog->setWindowTitle(window.caption);
    auto* layout = new QVBoxLayout(dialog);
    auto* label = new QLabel(window.caption, dialog);
    label->setObjectName("Caption");
    layout->addWidget(label);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
    return dialog;
}

}  // namespace

QtPlainWindows::QtPlainWindows(QWidget* mainWindow) : mainWindow_(mainWindow) {}

void QtPlainWindows::Show(const PlainWindow& window) {
    if (window.mode == PlainWindowMode::Modeless) {
        // The QPointer turns null when the closed dialog deletes itself (WA_DeleteOnClose), so a
        // later Show finds the entry empty and builds a new dialog.
        QPointer<QDialog>& open = modeless_[window.name];
        if (open.isNull()) {
            open = MakeWindow(window, mainWindow_);
            open->setAttribute(Qt::WA_DeleteOnClose);
            open->setModal(false);
        }
        open->show();
        open->raise();
        return;
    }
    QDialog* dialog = MakeWindow(window, window.mode == PlainWindowMode::ModalOwned ? mainWindow_ : nullptr);
    dialog->exec();
    delete dialog;
}

}  // namespace qv
