/*
 * Presents an InteractiveCommandWindow as a modal one-line prompt and feeds the operator's answer
 * back to it. ShowModal binds the model in window_ and enters the event loop; the buttons, Esc and
 * the close box lead to Accept or Cancel, and CloseWhenAsked ends the loop once the model wants
 * that. window_ is set only during a showing, so the handlers test it first.
 */
#include "app/interp/ui/interactive_command_box.h"

#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "app/ui/qt_mouse_pointer.h"
#include "app/ui/twips.h"
#include "app/ui/windows1252.h"

namespace qv {

InteractiveCommandBox::InteractiveCommandBox(QWidget* parent) : QDialog(parent) {
    setModal(true);
    setFixedSize(Px(7335), Px(1080));
    label_ = new QLabel("Command:", this);
    label_->setObjectName("Label1");
    label_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold("Times New Roman");
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    label_->setFont(bold);
    PlaceTwips(label_, 120, 120, 975, 255);
    text_ = new QLineEdit(this);
    text_->setObjectName("txtInteractiveCmd");
    PlaceTwips(text_, 1200, 120, 5535, 345);
    text_->installEventFilter(this);
    accept_ = new QPushButton("&Accept", this);
    accept_->setObjectName("cmdAccept");
    PlaceTwips(accept_, 2280, 600, 1215, 375);
    cancel_ = new QPushButton("&Cancel", this);
    cancel_->setObjectName("cmdCancel");
    PlaceTwips(cancel_, 4080, 600, 1215, 375);
    // Enter accepts even with the focus on Cancel, because Cancel is not allowed to become the
    // default button.
    accept_->setDefault(true);
    cancel_->setAutoDefault(false);
    connect(accept_, &QPushButton::clicked, this, [this] { Accept(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { Cancel(); });
}

bool InteractiveCommandBox::eventFilter(QObject* watched, QEvent* event) {
    // Typing replaces the previous block. (A mouse click places the cursor
    // after the focus arrives, so the selection waits for it.)
    if (watched == text_ && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, text_, [this] { text_->selectAll(); });
    return QDialog::eventFilter(watched, event);
}

void InteractiveCommandBox::Accept() {
    // Events may arrive while a block is being carried out, so a second Accept in that time is
    // dropped.
    if (!window_ || window_->Accepting()) return;
    window_->txtInteractiveCmd = ToWindows1252(text_->text());
    // The model asks for the text to be selected by changing this count, so it is read before the
    // call and compared after it: 3 before and 4 after selects the text.
    const int selected = window_->SelectAllCount();
    window_->Accept();
    if (window_->SelectAllCount() != selected) {
        text_->setFocus();
        text_->selectAll();
    }
    CloseWhenAsked();
}

void InteractiveCommandBox::Cancel() {
    if (!window_) return;
    window_->Cancel();
    CloseWhenAsked();
}

// Calling done() directly matters: reject() is overridden to run Cancel and would come straight
// back here.
void InteractiveCommandBox::CloseWhenAsked() {
    // A Cancel during a typed block has stopped it; the window goes when
    // Accept has returned.
    if (window_ && window_->CloseRequested() && !window_->Accepting()) done(QDialog::Rejected);
}

void InteractiveCommandBox::reject() { Cancel(); }

void InteractiveCommandBox::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window up until the model asks to close.
    event->ignore();
    Cancel();
}

void InteractiveCommandBox::ShowModal(InteractiveCommandWindow& window) {
    window_ = &window;
    setWindowTitle(FromWindows1252(window.Caption));
    text_->setText(FromWindows1252(window.txtInteractiveCmd));
    text_->setFocus();
    text_->selectAll();
    const ArrowWhileModal arrow;
    exec();
    window_ = nullptr;
}

}  // namespace qv
