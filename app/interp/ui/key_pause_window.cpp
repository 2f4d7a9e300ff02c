/*
 * Shows a KeyPauseDialog as a modal window and keeps the two in step. ShowState copies the model
 * to the widgets, TakeState copies the operator's choices and the window's place back, and Act
 * wraps each button or timer tick in the two: take, act, show, then close if asked. dialog_ is set
 * only while ShowModal runs, and outside it ShowState and Act do nothing.
 */
#include "app/interp/ui/key_pause_window.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "app/ui/qt_mouse_pointer.h"
#include "app/ui/text_fit.h"
#include "app/ui/twips.h"
#include "app/ui/windows1252.h"

namespace qv {

namespace {

void Place(QWidget* w, int left, int top, int width, int height) { PlaceTwips(w, left, top, width, height); }

// Caption, place, width, visibility and enabling come from the model; the height is the same 375
// twips for each button.
void ShowButton(QPushButton* b, const KeyPauseButton& state) {
    b->setText(FromWindows1252(state.caption));
    Place(b, state.left, state.top, state.width, 375);
    b->setVisible(state.visible);
    b->setEnabled(state.enabled);
}

}  // namespace

KeyPauseWindow::KeyPauseWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle("System Message");
    setModal(true);
    setFixedSize(Px(5355), Px(2580));
    label1_ = new QLabel(this);
    label1_->setObjectName("Label1");
    QFont bold("MS Sans Serif");
    bold.setPointSizeF(13.5);
    bold.setBold(true);
    label1_->setFont(bold);
    label2_ = new QLabel(kShieldHintCaption, this);
    label2_->setObjectName("Label2");
    Place(label2_, 1200, 630, 2655, 255);
    cannedCycle_ = new QCheckBox(kCannedCycleStepCaption, this);
    cannedCycle_->setObjectName("chkCannedCycleSingleStep");
    Place(cannedCycle_, 1080, 990, 3375, 225);
    skipComments_ = new QCheckBox(kSkipCommentsCaption, this);
    skipComments_->setObjectName("chkSkipComments");
    Place(skipComments_, 1080, 1320, 3915, 225);
    // The captions whole in this system's font: the box grows with them,
    // keeping the margin the layout gives on the right.
    for (QWidget* w : {static_cast<QWidget*>(label2_), static_cast<QWidget*>(cannedCycle_),
                       static_cast<QWidget*>(skipComments_)})
        WidenToText(w);
    // The margin is what the widest check box leaves free on the right: 5355 - 1080 - 3915 = 360
    // twips.
    GrowToHoldChildren(this, Px(5355 - 1080 - 3915));
    // Typed keys land in a box outside the visible area; Enter still steps
    // and Esc still stops.
    keyCatch_ = new QLineEdit("Text1", this);
    keyCatch_->setObjectName("KeyCatch");
    Place(keyCatch_, -2000, -2000, 150, 285);
    step_ = new QPushButton(this);
    step_->setObjectName("cmdStep");
    cont_ = new QPushButton(this);
    cont_->setObjectName("cmdCont");
    stop_ = new QPushButton(this);
    stop_->setObjectName("cmdStop");
    setTabOrder(keyCatch_, step_);
    setTabOrder(step_, cont_);
    setTabOrder(cont_, stop_);
    step_->setDefault(true);
    for (QPushButton* b : {cont_, stop_}) b->setAutoDefault(false);
    timer_ = new QTimer(this);
    // Only the interval is set here; ShowModal starts the timer if the dialog wants it.
    timer_->setInterval(kKeyPauseTimerMs);

    connect(step_, &QPushButton::clicked, this, [this] { Act(&KeyPauseDialog::Step); });
    connect(cont_, &QPushButton::clicked, this, [this] { Act(&KeyPauseDialog::Continue); });
    connect(stop_, &QPushButton::clicked, this, [this] { Act(&KeyPauseDialog::Stop); });
    connect(timer_, &QTimer::timeout, this, [this] { Act(&KeyPauseDialog::TimerTick); });
}

void KeyPauseWindow::ShowState() {
    // KeyPauseChanged also comes here and may be called with no dialog open.
    if (!dialog_) return;
    const KeyPauseDialog& d = *dialog_;
    label1_->setText(FromWindows1252(d.Label1));
    Place(label1_, 960, d.Label1Top, 3255, 375);
    label2_->setVisible(d.Label2Visible);
    cannedCycle_->setChecked(d.chkCannedCycleSingleStep);
    skipComments_->setChecked(d.chkSkipComments);
    ShowButton(step_, d.cmdStep);
    ShowButton(cont_, d.cmdCont);
    ShowButton(stop_, d.cmdStop);
    // This method can stop the timer but does not start it.
    if (!d.TimerEnabled) timer_->stop();
}

// Needs dialog_ to be set, which Act has checked. The place is stored in twips, and both pos() and
// move() count the window frame, so ShowModal can put it back.
void KeyPauseWindow::TakeState() {
    dialog_->chkCannedCycleSingleStep = cannedCycle_->isChecked();
    dialog_->chkSkipComments = skipComments_->isChecked();
    dialog_->Left = Twips(pos().x());
    dialog_->Top = Twips(pos().y());
}

void KeyPauseWindow::Act(void (KeyPauseDialog::*action)()) {
    if (!dialog_) return;
    // The ticks must be taken first: ShowState below rewrites both check boxes from the model and
    // would undo them.
    TakeState();
    (dialog_->*action)();
    ShowState();
    if (dialog_->CloseRequested()) accept();
}

void KeyPauseWindow::keyPressEvent(QKeyEvent* event) {
    // Esc is the Stop button, not a close without a button.
    if (event->key() == Qt::Key_Escape) {
        // click() would work on a hidden button too, so visibility is tested. Esc is swallowed
        // either way and never reaches QDialog, which would close the window.
        if (stop_->isVisible() && stop_->isEnabled()) stop_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void KeyPauseWindow::ShowModal(KeyPauseDialog& dialog) {
    dialog_ = &dialog;
    ShowState();
    // The window goes to the main window's corner or to the dialog's stored place; with
    // AtMainWindow set but no parent it is not moved.
    if (dialog.AtMainWindow && parentWidget()) move(parentWidget()->window()->pos());
    else if (!dialog.AtMainWindow) move(Px(dialog.Left), Px(dialog.Top));
    // With the focus on a button, a typed space would press it.
    keyCatch_->setFocus();
    if (dialog.TimerEnabled) timer_->start();
    const ArrowWhileModal arrow;
    exec();
    // The window may have been closed with the timer still running, so it is stopped here whatever
    // the dialog says.
    timer_->stop();
    dialog_ = nullptr;
}

}  // namespace qv
