/*
 * Mirrors the communication log's three texts into three stacked boxes and sends the option and
 * Clear clicks back to the log's logic. Each change of the log arrives through CommLogChanged,
 * which refreshes the texts, the chosen option and the window's visibility in one pass. The flag
 * showing_ marks that pass, so that its own changes are not taken for the operator's.
 */
#include "app/manual/ui/comm_log_window.h"

#include <algorithm>

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "app/link/comm_log.h"
#include "app/manual/state.h"
#include "app/ui/windows1252.h"

namespace qv {

namespace {
const char* const kOptionCaptions[3] = {"Sent", "Received", "Both"};
}

CommunicationsLogWindow::CommunicationsLogWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("CommLog");
    setWindowTitle("Communications Log");
    auto* layout = new QVBoxLayout(this);
    auto* boxes = new QStackedLayout;
    for (int i = 0; i < 3; ++i) {
        dbgtxt_[i] = new QPlainTextEdit(this);
        dbgtxt_[i]->setObjectName(QString("dbgtxt_%1").arg(i));
        dbgtxt_[i]->setReadOnly(true);
        dbgtxt_[i]->setLineWrapMode(QPlainTextEdit::NoWrap);
        dbgtxt_[i]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        boxes->addWidget(dbgtxt_[i]);
    }
    // The box stack must stay the first item of this layout: CommLogChanged fetches it again as
    // item 0.
    layout->addLayout(boxes);
    auto* row = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        option_[i] = new QRadioButton(kOptionCaptions[i], this);
        option_[i]->setObjectName(QString("Option1_%1").arg(i));
        row->addWidget(option_[i]);
        connect(option_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // The toggle also fires for the button being switched off and for setChecked in
            // CommLogChanged; neither is a choice by the operator.
            if (on && !showing_) CommLogShowBox(i);
        });
    }
    logclear_ = new QPushButton("Clear", this);
    logclear_->setObjectName("logclear");
    row->addWidget(logclear_);
    layout->addLayout(row);
    connect(logclear_, &QPushButton::clicked, this, [] { CommLogClear(); });
    resize(480, 360);
}

// The boxes hold the newest line first; each line ends in CR LF, which the
// text box shows as one line end.
void CommunicationsLogWindow::CommLogChanged() {
    const auto& w = gManual.CommLog;
    showing_ = true;
    for (int i = 0; i < 3; ++i) {
        std::string text = w.dbgtxt[i];
        text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
        const QString shown = FromWindows1252(text);
        // Replacing a text resets the box's cursor and scroll position, so a box whose text has
        // not changed is left alone.
        if (dbgtxt_[i]->toPlainText() != shown) dbgtxt_[i]->setPlainText(shown);
        dbgtxt_[i]->setVisible(i == w.ShownBox);
    }
    // A number outside 0..2 would index past the option buttons, so the option and the stack then
    // keep their last choice.
    if (w.ShownBox >= 0 && w.ShownBox < 3) {
        option_[w.ShownBox]->setChecked(true);
        static_cast<QStackedLayout*>(layout()->itemAt(0)->layout())->setCurrentIndex(w.ShownBox);
    }
    showing_ = false;
    if (w.Visible && !isVisible()) show();
    if (!w.Visible && isVisible()) hide();
    // The senders log from inside their polling loops: show the line now.
    if (isVisible()) repaint();
}

void CommunicationsLogWindow::closeEvent(QCloseEvent* event) {
    // The log is unloaded here, not just hidden, so that its logic knows the window has gone.
    CommLogUnload();
    event->accept();
}

}  // namespace qv
