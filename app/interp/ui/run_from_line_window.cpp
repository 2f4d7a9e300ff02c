/*
 * Asks for a line number in a modal window and hands it to a RunFromLineDialog. ShowModal fills
 * the box from the model and blocks in exec(); a button then goes through Act, which stores the
 * typed text, calls the matching method and closes. The close box ends exec() without calling any
 * of the three methods.
 */
#include "app/interp/ui/run_from_line_window.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/qt_mouse_pointer.h"
#include "app/ui/windows1252.h"

namespace qv {

RunFromLineWindow::RunFromLineWindow(QWidget* parent) : QDialog(parent) {
    setModal(true);
    // A default-built dialog serves only as the source of the captions; the one to be answered
    // arrives in ShowModal.
    const RunFromLineDialog captions;
    auto* frame = new QGroupBox(this);
    frame->setObjectName("Frame1");
    auto* label = new QLabel(FromWindows1252(captions.Label1), frame);
    label->setObjectName("Label1");
    lineNum_ = new QLineEdit(frame);
    lineNum_->setObjectName("txtLineNum");
    label->setBuddy(lineNum_);
    auto* row = new QHBoxLayout(frame);
    row->addWidget(label);
    row->addWidget(lineNum_);

    ok_ = new QPushButton(FromWindows1252(captions.cmdOK), this);
    ok_->setObjectName("cmdOK");
    ok_->setDefault(true);
    cancel_ = new QPushButton(FromWindows1252(captions.cmdCancel), this);
    cancel_->setObjectName("cmdCancel");
    cancel_->setAutoDefault(false);
    firstLine_ = new QPushButton(FromWindows1252(captions.cmdRunFromFirstLine), this);
    firstLine_->setObjectName("cmdRunFromFirstLine");
    firstLine_->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    layout->addWidget(firstLine_);
    // The window takes its size from the layout, so longer captions widen it and the operator
    // cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ok_, &QPushButton::clicked, this, [this] { Act(&RunFromLineDialog::OK); });
    connect(cancel_, &QPushButton::clicked, this, [this] { Act(&RunFromLineDialog::Cancel); });
    connect(firstLine_, &QPushButton::clicked, this, [this] { Act(&RunFromLineDialog::RunFromFirstLine); });
}

void RunFromLineWindow::Act(void (RunFromLineDialog::*action)()) {
    if (!dialog_) return;
    // The text goes over as typed, even when empty or not a number, and for Cancel too; nothing is
    // checked here.
    dialog_->txtLineNum = ToWindows1252(lineNum_->text());
    (dialog_->*action)();
    // Each action closes the window, with no question to the model first.
    accept();
}

void RunFromLineWindow::keyPressEvent(QKeyEvent* event) {
    // Esc is the Cancel button.
    if (event->key() == Qt::Key_Escape) {
        // Going through click() gives Esc the same path as the button, so Act still runs;
        // QDialog's own handling would close without it.
        cancel_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void RunFromLineWindow::ShowModal(RunFromLineDialog& dialog) {
    dialog_ = &dialog;
    setWindowTitle(FromWindows1252(dialog.Caption));
    lineNum_->setText(FromWindows1252(dialog.txtLineNum));
    lineNum_->selectAll();
    lineNum_->setFocus();
    const ArrowWhileModal arrow;
    exec();
    dialog_ = nullptr;
}

}  // namespace qv
