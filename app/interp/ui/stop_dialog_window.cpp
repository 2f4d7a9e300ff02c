/*
 * Shows a StopDialog modally and returns the operator's choice to it. The constructor makes the
 * widgets without placing them, since size, positions and texts come from the model and are set in
 * ShowModal at each showing. Buttons and Esc go through Act, which saves the check box, calls the
 * model and closes if it asks; the close box ends exec() without Act.
 */
#include "app/interp/ui/stop_dialog_window.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "app/ui/qt_mouse_pointer.h"
#include "app/ui/twips.h"
#include "app/ui/windows1252.h"

namespace qv {

StopDialogWindow::StopDialogWindow(QWidget* parent) : QDialog(parent) {
    setModal(true);
    label1_ = new QLabel(this);
    label1_->setObjectName("Label1");
    label1_->setAlignment(Qt::AlignCenter);
    QFont bold("MS Sans Serif");
    bold.setPointSizeF(13.5);
    bold.setBold(true);
    label1_->setFont(bold);
    additional_ = new QLabel(this);
    additional_->setObjectName("lblAdditionalMsg");
    additional_->setAlignment(Qt::AlignCenter);
    // A program's comment is shown as written, never as markup.
    additional_->setTextFormat(Qt::PlainText);
    singleStep_ = new QCheckBox(kSingleStepCaption, this);
    singleStep_->setObjectName("chkSingleStepMode");
    cont_ = new QPushButton("&Continue", this);
    cont_->setObjectName("cmdCont");
    stop_ = new QPushButton("&Stop", this);
    stop_->setObjectName("cmdStop");
    // Enter means Continue even when Stop has the focus, as Stop cannot become the default button.
    cont_->setDefault(true);
    stop_->setAutoDefault(false);
    connect(cont_, &QPushButton::clicked, this, [this] { Act(&StopDialog::Continue); });
    connect(stop_, &QPushButton::clicked, this, [this] { Act(&StopDialog::Stop); });
}

void StopDialogWindow::Act(void (StopDialog::*action)()) {
    if (!dialog_) return;
    // Saved before the action, so that Continue or Stop already finds the operator's present
    // choice.
    dialog_->chkSingleStepMode = singleStep_->isChecked();
    (dialog_->*action)();
    if (dialog_->CloseRequested()) accept();
}

void StopDialogWindow::keyPressEvent(QKeyEvent* event) {
    // Esc is the Stop button, not a close without a choice.
    if (event->key() == Qt::Key_Escape) {
        stop_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void StopDialogWindow::ShowModal(StopDialog& dialog) {
    dialog_ = &dialog;
    const StopDialog& d = dialog;
    setWindowTitle(FromWindows1252(d.Caption));
    // The size is fixed anew for each dialog, because the rows below take their tops from the
    // model as well.
    setFixedSize(Px(d.Width), Px(d.Height));
    label1_->setText(FromWindows1252(d.Label1));
    PlaceTwips(label1_, 556, d.Label1Top, 3615, 375);
    additional_->setText(FromWindows1252(d.lblAdditionalMsg));
    PlaceTwips(additional_, 263, d.lblAdditionalMsgTop, 4155, d.lblAdditionalMsgHeight);
    singleStep_->setChecked(d.chkSingleStepMode);
    PlaceTwips(singleStep_, 480, d.chkSingleStepModeTop, 2955, 315);
    // Only the tops vary: Continue spans 953 to 2168 twips across and Stop starts at 2513, so the
    // two keep a gap of 345.
    PlaceTwips(cont_, 953, d.cmdContTop, 1215, 375);
    PlaceTwips(stop_, 2513, d.cmdStopTop, 1215, 375);
    cont_->setFocus();
    const ArrowWhileModal arrow;
    exec();
    // The dialog belongs to the caller, so the pointer is dropped before returning and a late
    // click finds nothing to act on.
    dialog_ = nullptr;
}

}  // namespace qv
