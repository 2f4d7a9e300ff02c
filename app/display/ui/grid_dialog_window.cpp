/*
 * Builds the grid dialog's widgets and keeps them in step with a GridDialog model. A user's action
 * is written into the model first, then the model's handler runs, and Show copies the result back,
 * so the rules about what is enabled or chosen stay in the model. ShowModal lends the model to the
 * window for the length of one modal loop. Outside that call model_ is null and the signal
 * handlers do nothing.
 */
#include "app/display/ui/grid_dialog_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/display/grid_dialog.h"
#include "app/ui/qt_mouse_pointer.h"
#include "app/ui/select_all_line_edit.h"
#include "app/ui/windows1252.h"

namespace qv {

// Widgets get a parent here and are deleted with the window by Qt. The object names let them be
// found by name.
GridDialogWindow::GridDialogWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(kGridCaption);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(this);
    frame->setObjectName("Frame1");
    auto* options = new QVBoxLayout(frame);
    optAutoGrid_ = new QRadioButton(kAutoGridCaption, frame);
    optAutoGrid_->setObjectName("optAutoGrid");
    optUserGrid_ = new QRadioButton(kUserGridCaption, frame);
    optUserGrid_->setObjectName("optUserGrid");
    options->addWidget(optAutoGrid_);
    options->addWidget(optUserGrid_);
    layout->addWidget(frame);
    chkShowGrid_ = new QCheckBox(kShowGridCaption, this);
    chkShowGrid_->setObjectName("chkShowGrid");
    layout->addWidget(chkShowGrid_);
    auto* steps = new QGridLayout;
    label1_ = new QLabel(kMinorGridCaption, this);
    label1_->setObjectName("Label1");
    label2_ = new QLabel(kMajorGridCaption, this);
    label2_->setObjectName("Label2");
    txtMinorGrid_ = new SelectAllLineEdit(this);
    txtMinorGrid_->setObjectName("txtMinorGrid");
    txtMajorGrid_ = new SelectAllLineEdit(this);
    txtMajorGrid_->setObjectName("txtMajorGrid");
    steps->addWidget(label1_, 0, 0);
    steps->addWidget(txtMinorGrid_, 0, 1);
    steps->addWidget(label2_, 1, 0);
    steps->addWidget(txtMajorGrid_, 1, 1);
    layout->addLayout(steps);
    auto* buttons = new QHBoxLayout;
    cmdAccept_ = new QPushButton(kAcceptCaption, this);
    cmdAccept_->setObjectName("cmdAccept");
    cmdAccept_->setDefault(true);
    cmdCancel_ = new QPushButton(kCancelCaption, this);
    cmdCancel_->setObjectName("cmdCancel");
    buttons->addWidget(cmdAccept_);
    buttons->addWidget(cmdCancel_);
    layout->addLayout(buttons);

    connect(optAutoGrid_, &QRadioButton::toggled, this, [this](bool on) {
        // Choosing one button also toggles the other one off; that signal is dropped, so one
        // choice runs one handler. showing_ drops the signals that Show itself causes.
        if (!model_ || showing_ || !on) return;
        // Both fields are set before the handler runs, so it sees a consistent pair.
        model_->optAutoGrid = true;
        model_->optUserGrid = false;
        model_->optAutoGrid_Click();
        Show();
    });
    connect(optUserGrid_, &QRadioButton::toggled, this, [this](bool on) {
        if (!model_ || showing_ || !on) return;
        model_->optUserGrid = true;
        model_->optAutoGrid = false;
        model_->optUserGrid_Click();
        Show();
    });
    // clicked, unlike toggled, is not sent by setChecked, so this handler needs no test of
    // showing_.
    connect(chkShowGrid_, &QCheckBox::clicked, this, [this](bool on) {
        if (!model_) return;
        model_->chkShowGrid = on ? 1 : 0;
        model_->chkShowGrid_Click();
        Show();
    });
    // textEdited comes only from the user's editing, not from setText, so Show cannot write back
    // into the model through it.
    connect(txtMinorGrid_, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (model_) model_->txtMinorGrid = ToWindows1252(t);
    });
    connect(txtMajorGrid_, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (model_) model_->txtMajorGrid = ToWindows1252(t);
    });
    connect(cmdAccept_, &QPushButton::clicked, this, [this] {
        // When the model refuses the values the dialog stays open with the text as typed.
        if (model_ && model_->cmdAccept_Click()) accept();
    });
    // Cancel and the close box store nothing.
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

// Copies the whole model into the widgets. model_ must be set, as it is not tested here.
void GridDialogWindow::Show() {
    const GridDialog& d = *model_;
    showing_ = true;
    optAutoGrid_->setChecked(d.optAutoGrid);
    optUserGrid_->setChecked(d.optUserGrid);
    // A radio button cannot be unchecked by itself: an exclusive group
    // keeps one on.
    if (!d.optAutoGrid && !d.optUserGrid) {
        optAutoGrid_->setAutoExclusive(false);
        optAutoGrid_->setChecked(false);
        optAutoGrid_->setAutoExclusive(true);
    }
    optAutoGrid_->setEnabled(d.optAutoGridEnabled);
    optUserGrid_->setEnabled(d.optUserGridEnabled);
    chkShowGrid_->setChecked(d.chkShowGrid != 0);
    label1_->setEnabled(d.Label1Enabled);
    label2_->setEnabled(d.Label2Enabled);
    txtMinorGrid_->setEnabled(d.txtMinorGridEnabled);
    txtMajorGrid_->setEnabled(d.txtMajorGridEnabled);
    // Rewritten only when the text differs, because setText moves the cursor to the end and clears
    // the undo history. Both sides are compared in Windows-1252, the model's encoding.
    if (ToWindows1252(txtMinorGrid_->text()) != d.txtMinorGrid) txtMinorGrid_->setText(FromWindows1252(d.txtMinorGrid));
    if (ToWindows1252(txtMajorGrid_->text()) != d.txtMajorGrid) txtMajorGrid_->setText(FromWindows1252(d.txtMajorGrid));
    showing_ = false;
}

void GridDialogWindow::ShowModal(GridDialog& dialog) {
    // Set before Show, which reads it. The dialog must live until exec returns.
    model_ = &dialog;
    Show();
    const ArrowWhileModal arrow;
    exec();
    // Cleared so that a later signal cannot reach a model the caller may have destroyed.
    model_ = nullptr;
}

}  // namespace qv
