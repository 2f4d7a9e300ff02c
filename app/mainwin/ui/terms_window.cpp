/*
 * Builds the modal dialog in which the terms are read and agreed to, and keeps it in step with the
 * shared state gMainWin.Terms. The check box passes each toggle to chkAgree_Click, and OK closes
 * the dialog only when TermsOk_Click returns true. Whether OK can be pressed is decided in that
 * state, and TermsChanged copies it to the button.
 */
#include "app/mainwin/ui/terms_window.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/mainwin/state.h"
#include "app/mainwin/terms_gate.h"
#include "app/ui/qt_mouse_pointer.h"
#include "app/ui/windows1252.h"

namespace qv {

TermsWindow::TermsWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("frmTermsConditions");
    setWindowTitle(kTermsCaption);
    setModal(true);
    resize(560, 420);
    auto* layout = new QVBoxLayout(this);
    message_ = new QPlainTextEdit(this);
    message_->setObjectName("txtMessage");
    message_->setReadOnly(true);
    message_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(message_);
    agree_ = new QCheckBox(kTermsAgreeCaption, this);
    agree_->setObjectName("chkAgree");
    layout->addWidget(agree_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    ok_ = new QPushButton("&OK", this);
    ok_->setObjectName("cmdOK");
    cancel_ = new QPushButton("&Cancel", this);
    cancel_->setObjectName("cmdCancel");
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);

    connect(agree_, &QCheckBox::toggled, this, [](bool checked) { chkAgree_Click(checked); });
    connect(ok_, &QPushButton::clicked, this, [this] {
        if (TermsOk_Click()) accept();
    });
    // Cancel, Esc and the close box leave without writing anything.
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void TermsWindow::ShowModal() {
    agree_->setChecked(false);
    QString text = FromWindows1252(gMainWin.Terms.txtMessage);
    // The pair goes first: in the other order "a\r\nb" would become "a\n\nb", with an empty line
    // in between.
    text.replace("\r\n", "\n").replace('\r', '\n');
    message_->setPlainText(text);
    // Clearing a box that is already clear emits no toggled signal, so OK is brought up to date
    // here in either case.
    TermsChanged();
    const ArrowWhileModal arrow;
    exec();
}

void TermsWindow::TermsChanged() { ok_->setEnabled(gMainWin.Terms.cmdOKEnabled); }

}  // namespace qv
