/*
 * Puts a YesNoDialog's question on screen with an optional picture and a single-step box.
 * ShowModal loads the widgets from the model and blocks in exec(); Yes, No and Esc pass through
 * Act, which writes the check box back before calling the model and closes only if asked. Closing
 * by the close box calls neither Yes nor No.
 */
#include "app/interp/ui/yes_no_window.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "app/prompts/stop_dialog.h"
#include "app/ui/qt_mouse_pointer.h"
#include "app/ui/twips.h"
#include "app/ui/windows1252.h"

namespace qv {

YesNoWindow::YesNoWindow(QWidget* parent) : QDialog(parent) {
    setModal(true);
    setFixedSize(Px(6285), Px(3090));
    message_ = new QLabel(this);
    message_->setObjectName("lblMessage");
    message_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    message_->setTextFormat(Qt::PlainText);
    message_->setWordWrap(true);
    QFont bold("MS Sans Serif");
    bold.setPointSizeF(9.75);
    bold.setBold(true);
    message_->setFont(bold);
    PlaceTwips(message_, 195, 120, 5295, 1875);
    picture_ = new QLabel(this);
    picture_->setObjectName("imgVertical");
    // The picture is stretched to the label's 435 by 1350 twips, whatever its own proportions.
    picture_->setScaledContents(true);
    PlaceTwips(picture_, 5655, 120, 435, 1350);
    singleStep_ = new QCheckBox(kSingleStepCaption, this);
    singleStep_->setObjectName("chkSingleStepMode");
    PlaceTwips(singleStep_, 240, 2100, 2955, 315);
    yes_ = new QPushButton("&Yes", this);
    yes_->setObjectName("cmdYes");
    PlaceTwips(yes_, 1635, 2520, 1275, 435);
    no_ = new QPushButton("&No", this);
    no_->setObjectName("cmdNo");
    PlaceTwips(no_, 3375, 2520, 1275, 435);
    yes_->setDefault(true);
    no_->setAutoDefault(false);
    connect(yes_, &QPushButton::clicked, this, [this] { Act(&YesNoDialog::Yes); });
    connect(no_, &QPushButton::clicked, this, [this] { Act(&YesNoDialog::No); });
}

void YesNoWindow::Act(void (YesNoDialog::*action)()) {
    if (!dialog_) return;
    dialog_->chkSingleStepMode = singleStep_->isChecked();
    (dialog_->*action)();
    if (dialog_->CloseRequested()) accept();
}

void YesNoWindow::keyPressEvent(QKeyEvent* event) {
    // Esc is the No button.
    if (event->key() == Qt::Key_Escape) {
        no_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void YesNoWindow::ShowModal(YesNoDialog& dialog) {
    dialog_ = &dialog;
    setWindowTitle(FromWindows1252(dialog.Caption));
    QString text = FromWindows1252(dialog.lblMessage);
    // The pair must be replaced first: "A\r\nB\rC" becomes three lines, while replacing the single
    // '\r' first would leave an empty line after A.
    text.replace("\r\n", "\n").replace('\r', '\n');
    message_->setText(text);
    // A picture that cannot be loaded leaves the image empty.
    picture_->setPixmap(dialog.imgVertical.empty() ? QPixmap() : QPixmap(QString::fromStdString(dialog.imgVertical)));
    // Set at each showing, since the last one may have used the other height. The tall form ends
    // at 120 + 2190 = 2310 twips, across the check box's row at 2100 but above the buttons at
    // 2520.
    PlaceTwips(message_, 195, 120, 5295, dialog.lblMessageTall ? 1875 + 315 : 1875);
    yes_->setText(FromWindows1252(dialog.cmdYesCaption));
    no_->setText(FromWindows1252(dialog.cmdNoCaption));
    singleStep_->setVisible(dialog.chkSingleStepModeVisible);
    // Set even when the box is hidden, because Act writes its state back regardless; the model's
    // value thus survives.
    singleStep_->setChecked(dialog.chkSingleStepMode);
    yes_->setFocus();
    const ArrowWhileModal arrow;
    exec();
    dialog_ = nullptr;
}

}  // namespace qv
