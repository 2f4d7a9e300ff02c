/*
 * Shows an error message in a modal dialog and returns a number for the button pressed. The click
 * handlers store the number and end exec(), after which ShowModal returns it; text, answer and the
 * third button's state are set anew for each call.
 */
#include "app/mainwin/ui/syntax_error_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/qt_mouse_pointer.h"
#include "app/ui/windows1252.h"

namespace qv {

SyntaxErrorWindow::SyntaxErrorWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(kSyntaxErrorCaption);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    message_ = new QLabel(this);
    message_->setObjectName("lblErrorMsg");
    // Block text is shown as it stands, never interpreted as markup.
    message_->setTextFormat(Qt::PlainText);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(message_);
    auto* buttons = new QHBoxLayout;
    continue_ = new QPushButton(kContinueProgramCaption, this);
    continue_->setObjectName("cmdContinue");
    stop_ = new QPushButton(kStopProgramCaption, this);
    stop_->setObjectName("cmdStop");
    cancelChecking_ = new QPushButton(kCancelErrorCheckingCaption, this);
    cancelChecking_->setObjectName("cmdCancelErrorChecking");
    for (QPushButton* b : {continue_, stop_, cancelChecking_}) buttons->addWidget(b);
    layout->addLayout(buttons);
    continue_->setDefault(true);

    // The answer is captured by value because the returned handler runs long after this call has
    // ended.
    const auto answerWith = [this](int answer) {
        return [this, answer] {
            answer_ = answer;
            accept();
        };
    };
    connect(continue_, &QPushButton::clicked, this, answerWith(6));
    connect(stop_, &QPushButton::clicked, this, answerWith(7));
    connect(cancelChecking_, &QPushButton::clicked, this, answerWith(2));
}

int SyntaxErrorWindow::ShowModal(const std::string& message, bool cancelCheckingEnabled) {
    // Closing the window without a button leaves this value, so it counts as Continue.
    answer_ = 6;
    QString text = FromWindows1252(message);
    // The pair goes first: replacing lone CRs first would turn one CR LF into two line breaks.
    text.replace("\r\n", "\n").replace('\r', '\n');
    message_->setText(text);
    cancelChecking_->setEnabled(cancelCheckingEnabled);
    const ArrowWhileModal arrow;
    exec();
    return answer_;
}

}  // namespace qv
