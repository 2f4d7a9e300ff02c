/*
 * Puts a PrintDialog's settings on screen and carries the operator's choices back to it. Show
 * remembers the model and fills the widgets from it; a click on either button first copies the
 * widgets into the model through Take, then calls the model's handler. The model is only borrowed,
 * so it must outlive its use here, and until the first Show the buttons do nothing.
 */
#include "app/mainwin/ui/print_dialog_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/mainwin/print_dialog.h"

namespace qv {

namespace {
// Indexed like options_: the entry at i is the choice that radio button i stands for, so the order
// must match the captions in the constructor.
const PrintChoice kChoices[] = {PrintChoice::Code, PrintChoice::Graphic, PrintChoice::CodeAndGraphic};
}

PrintDialogWindow::PrintDialogWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("frmPrintDialog");
    setWindowTitle(kPrintDialogCaption);
    setModal(false);
    const QFont times("Times New Roman");
    auto* frame = new QGroupBox("Select your Print Settings:");
    frame->setObjectName("Frame1");
    frame->setFont(times);
    auto* frameBox = new QVBoxLayout(frame);
    const char* names[] = {"PrnDlgOpt1", "PrnDlgOpt2", "PrnDlgOpt3"};
    const char* captions[] = {"CNC Code", "CNC Graphic", "CNC Code and Graphic"};
    for (int i = 0; i < 3; ++i) {
        options_[i] = new QRadioButton(captions[i]);
        options_[i]->setObjectName(names[i]);
        frameBox->addWidget(options_[i]);
    }
    auto* label = new QLabel("Font Size:");
    label->setFont(times);
    cboFontSize_ = new QComboBox;
    cboFontSize_->setObjectName("cboFontSize");
    cboFontSize_->setEditable(true);
    for (const std::string& size : PrintFontSizes()) cboFontSize_->addItem(QString::fromStdString(size));
    cmdPrint_ = new QPushButton("Print");
    cmdPrint_->setObjectName("cmdPrint");
    cmdPrnPreview_ = new QPushButton("Print Preview");
    cmdPrnPreview_->setObjectName("cmdPrnPreview");
    // Push buttons in a QDialog are auto-default; without this, Enter in the font size box could
    // start a print.
    cmdPrint_->setAutoDefault(false);
    cmdPrnPreview_->setAutoDefault(false);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(label);
    sizeRow->addWidget(cboFontSize_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdPrint_);
    buttons->addWidget(cmdPrnPreview_);
    auto* top = new QVBoxLayout(this);
    top->addWidget(frame);
    top->addLayout(sizeRow);
    top->addLayout(buttons);
    connect(cmdPrint_, &QPushButton::clicked, this, [this] {
        if (!model_) return;
        Take();
        model_->cmdPrint_Click();
    });
    connect(cmdPrnPreview_, &QPushButton::clicked, this, [this] {
        if (!model_) return;
        Take();
        model_->cmdPrnPreview_Click();
    });
}

void PrintDialogWindow::Show(PrintDialog& dialog) {
    model_ = &dialog;
    // Radio buttons of one parent exclude each other: checking the matching one clears the rest,
    // and unchecking the current one has no effect by itself.
    for (int i = 0; i < 3; ++i) options_[i]->setChecked(dialog.choice == kChoices[i]);
    // Set as text, so a size that is not in the list is shown too.
    cboFontSize_->setEditText(QString::fromStdString(dialog.cboFontSize));
    show();
    raise();
    activateWindow();
}

// Needs model_ set, which both callers check. With no button checked the model keeps its choice,
// and the font size is passed on as typed, without a check.
void PrintDialogWindow::Take() {
    for (int i = 0; i < 3; ++i)
        if (options_[i]->isChecked()) model_->choice = kChoices[i];
    model_->cboFontSize = cboFontSize_->currentText().toStdString();
}

void PrintDialogWindow::Hide() { hide(); }

void PrintDialogWindow::Unload() {
    // A close event arriving while this is set does not call the model's Unload again.
    closing_ = true;
    hide();
    closing_ = false;
}

void PrintDialogWindow::closeEvent(QCloseEvent* event) {
    // The close box unloads the dialog: it forgets its settings.
    if (!closing_ && model_) model_->Unload();
    // Accepted with or without a model, so the window can close before any Show.
    event->accept();
}

}  // namespace qv
