/*
 * Builds the modal window that asks for a tool number and passes the input to a
 * SetToolLengthDialog. ShowModal copies the dialog's texts into the widgets and blocks in exec();
 * OK copies the number back and lets the dialog decide whether the window may close. The dialog is
 * borrowed through model_ for the length of one ShowModal call.
 */
#include "app/machine/ui/set_tool_length_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/machine/set_tool_length.h"
#include "app/ui/qt_mouse_pointer.h"
#include "app/ui/windows1252.h"

namespace qv {

SetToolLengthWindow::SetToolLengthWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("frmSetToolLength");
    setWindowTitle(kSetToolLengthCaption);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* numberRow = new QHBoxLayout;
    auto* label1 = new QLabel("Tool #", this);
    label1->setObjectName("Label1");
    txtToolNum_ = new QLineEdit(this);
    txtToolNum_->setObjectName("txtToolNum");
    numberRow->addWidget(label1);
    numberRow->addWidget(txtToolNum_);
    layout->addLayout(numberRow);
    lblMsg_ = new QLabel(this);
    lblMsg_->setObjectName("lblMsg");
    layout->addWidget(lblMsg_);
    auto* buttons = new QHBoxLayout;
    cmdOK_ = new QPushButton("&OK", this);
    cmdOK_->setObjectName("cmdOK");
    cmdOK_->setDefault(true);
    auto* cmdCancel = new QPushButton("&Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    auto* cmdHelp = new QPushButton("&Help", this);
    cmdHelp->setObjectName("cmdHelp");
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdHelp);
    layout->addLayout(buttons);

    connect(cmdOK_, &QPushButton::clicked, this, [this] {
        if (!model_) return;
        model_->txtToolNum = ToWindows1252(txtToolNum_->text());
        // The window closes only when the handler returns true; otherwise it stays open with the
        // entry still in place.
        if (model_->cmdOK_Click()) accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp, &QPushButton::clicked, this, [this] {
        if (model_) model_->cmdHelp_Click();
    });
}

void SetToolLengthWindow::ShowModal(SetToolLengthDialog& dialog) {
    // Must be set before exec(), since the button handlers do nothing while it is null.
    model_ = &dialog;
    txtToolNum_->setText(FromWindows1252(dialog.txtToolNum));
    lblMsg_->setText(FromWindows1252(dialog.lblMsg));
    txtToolNum_->selectAll();
    txtToolNum_->setFocus();
    // Needs a name: an unnamed temporary would be destroyed before exec() starts.
    const ArrowWhileModal arrow;
    exec();
    model_ = nullptr;
}

}  // namespace qv
