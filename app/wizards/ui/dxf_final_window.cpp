/*
 * Modal dialog that puts a model's message and two check boxes on screen and hands the boxes back
 * when OK is clicked. ShowModal lends the model to the dialog for the length of exec(), and the OK
 * handler reaches it through model_. Closing the dialog another way leaves the model's two options
 * as they were.
 */
#include "app/wizards/ui/dxf_final_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/windows1252.h"
#include "app/wizards/dxf/dxf_final_window.h"

namespace qv {

DxfFinalWindowQt::DxfFinalWindowQt(QWidget* parent) : QDialog(parent) {
    setObjectName("frmDXFfinal");
    setWindowTitle(kDxfFinalCaption);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    lblCreateMsg_ = new QLabel(this);
    lblCreateMsg_->setObjectName("lblCreateMsg");
    lblCreateMsg_->setFont(QFont("Times New Roman", 12));
    chkResizePart_ = new QCheckBox("Re-size part material to fit", this);
    chkResizePart_->setObjectName("chkResizePart");
    chkAutoLoadPP_ = new QCheckBox("Auto-Load Part Program", this);
    chkAutoLoadPP_->setObjectName("chkAutoLoadPP");
    cmdOK_ = new QPushButton("&OK", this);
    cmdOK_->setObjectName("cmdOK");
    layout->addWidget(lblCreateMsg_);
    layout->addWidget(chkResizePart_);
    layout->addWidget(chkAutoLoadPP_);
    layout->addWidget(cmdOK_);
    connect(cmdOK_, &QPushButton::clicked, this, [this] {
        if (!model_) return;
        model_->chkResizePart = chkResizePart_->isChecked();
        model_->chkAutoLoadPP = chkAutoLoadPP_->isChecked();
        // The model decides whether the dialog may close; on false it stays open with the boxes as
        // ticked.
        if (model_->cmdOK_Click()) accept();
    });
}

void DxfFinalWindowQt::ShowModal(DxfFinalWindow& window) {
    model_ = &window;
    lblCreateMsg_->setText(FromWindows1252(window.lblCreateMsg));
    chkResizePart_->setChecked(window.chkResizePart);
    chkAutoLoadPP_->setChecked(window.chkAutoLoadPP);
    exec();
    model_ = nullptr;
}

}  // namespace qv
