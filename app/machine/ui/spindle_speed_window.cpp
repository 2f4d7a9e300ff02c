/*
 * Builds the modal window for spindle speed and direction and links it to a SpindleSpeedDialog.
 * ShowModal fills the widgets from the dialog and blocks in exec(); OK writes both values back
 * before calling the dialog's handler, whose result decides whether the window closes. The widgets
 * can be reused because each showing overwrites what the last one left.
 */
#include "app/machine/ui/spindle_speed_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/machine/spindle_speed_dialog.h"
#include "app/ui/qt_mouse_pointer.h"
#include "app/ui/windows1252.h"

namespace qv {

SpindleSpeedWindow::SpindleSpeedWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("frmSpindleMsg");
    setWindowTitle(kSpindleControlCaption);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* speedRow = new QHBoxLayout;
    auto* label1 = new QLabel("Speed (RPM):", this);
    label1->setObjectName("Label1");
    txtSpecRpm_ = new QLineEdit(this);
    txtSpecRpm_->setObjectName("txtSpecRpm");
    speedRow->addWidget(label1);
    speedRow->addWidget(txtSpecRpm_);
    layout->addLayout(speedRow);
    forward_ = new QRadioButton("Forward", this);
    forward_->setObjectName("Option1_0");
    reverse_ = new QRadioButton("Reverse", this);
    reverse_->setObjectName("Option1_1");
    // Radio buttons with the same parent exclude each other by default in Qt, so checking one
    // clears the other.
    layout->addWidget(forward_);
    layout->addWidget(reverse_);
    auto* buttons = new QHBoxLayout;
    cmdOK_ = new QPushButton("&OK", this);
    cmdOK_->setObjectName("cmdOK");
    cmdOK_->setDefault(true);
    cmdCancel_ = new QPushButton("&Cancel", this);
    cmdCancel_->setObjectName("cmdCancel");
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    layout->addLayout(buttons);

    connect(cmdOK_, &QPushButton::clicked, this, [this] {
        if (!model_) return;
        model_->txtSpecRpm = ToWindows1252(txtSpecRpm_->text());
        // One flag is enough for both buttons: false means Reverse.
        model_->Forward = forward_->isChecked();
        // Speed and direction have to be stored by now, as the handler takes no arguments; on
        // false the window stays open.
        if (model_->cmdOK_Click()) accept();
    });
    // Cancel, Esc and the close box change nothing.
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void SpindleSpeedWindow::ShowModal(SpindleSpeedDialog& dialog) {
    model_ = &dialog;
    txtSpecRpm_->setText(FromWindows1252(dialog.txtSpecRpm));
    txtSpecRpm_->selectAll();
    (dialog.Forward ? forward_ : reverse_)->setChecked(true);
    txtSpecRpm_->setFocus();
    const ArrowWhileModal arrow;
    exec();
    // Drops the borrowed pointer, so the window keeps no reference to a dialog its caller may
    // destroy.
    model_ = nullptr;
}

}  // namespace qv
