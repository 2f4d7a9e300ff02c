/*
 * Runs a modal dialog and turns the way it was closed into a choice. Each button records its
 * answer before accept() ends the exec() loop in ShowModal, which then returns that record
 * together with the checkbox's state through Choice.
 */
#include "app/mainwin/ui/qb710_comm_error_window.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

QB710CommErrorWindow::QB710CommErrorWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(kQB710CommErrorCaption);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    for (const char* line : kQB710CommErrorLines) layout->addWidget(new QLabel(line, this));
    skip_ = new QCheckBox(kSkipCheckingCaption, this);
    skip_->setObjectName("chkSkipCheckingQB710");
    layout->addWidget(skip_);
    auto* buttons = new QHBoxLayout;
    retry_ = new QPushButton(kRetryControllerCaption, this);
    continue_ = new QPushButton(kContinueOfflineCaption, this);
    buttons->addWidget(retry_);
    buttons->addWidget(continue_);
    layout->addLayout(buttons);

    // Skipping the check for the session makes retrying meaningless.
    connect(skip_, &QCheckBox::toggled, retry_, [this](bool on) { retry_->setEnabled(!on); });
    connect(retry_, &QPushButton::clicked, this, [this] {
        closedBy_ = CommErrorClose::Retry;
        accept();
    });
    connect(continue_, &QPushButton::clicked, this, [this] {
        closedBy_ = CommErrorClose::ContinueOffline;
        accept();
    });
}

QB710CommErrorChoice QB710CommErrorWindow::Choice() const {
    return QB710CommErrorChoice{closedBy_, skip_->isChecked()};
}

QB710CommErrorChoice QB710CommErrorWindow::ShowModal() {
    // Set anew for each showing: Escape and the title bar's close button run neither click
    // handler, so without this the answer of an earlier showing would be returned. The checkbox is
    // not reset, so its tick carries over.
    closedBy_ = CommErrorClose::CloseBox;
    exec();
    return Choice();
}

}  // namespace qv
