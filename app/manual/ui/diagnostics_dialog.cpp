/*
 * Puts the motor diagnostics on the screen as a modal dialog, with a second dialog for the
 * results. Edits and clicks are written straight into gManual or forwarded to the diagnostics
 * logic, and Sync copies the state back to the controls. The test runs inside the Begin click, so
 * testing_ keeps the dialog open until that call returns, even if the window is unloaded
 * meanwhile. QtDiagnostics holds the pointer to the open dialog, through which changes reported
 * during the test reach Sync.
 */
#include "app/manual/ui/diagnostics_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/manual/diagnostics_window.h"
#include "app/manual/state.h"
#include "app/ui/qt_keys.h"
#include "app/ui/select_all_line_edit.h"

namespace qv {

namespace {

DiagsWindow& W() { return gManual.frmDiags; }
DiagResultsDialog& R() { return gManual.frmDiagResults; }
QString Q(const std::string& s) { return QString::fromStdString(s); }
// The message box's CR LF line ends as the text box shows them.
QString Shown(const std::string& s) { return Q(s).replace("\r\n", "\n"); }

// The order must match fieldNames in the constructor: 0..2 unramped distances X, Y, Z, 3..5 ramped
// distances, 6 start speed, 7 speed change, 8 acceleration, 9 tolerance. The index is not checked.
// The pointer leads into gManual, so it stays valid after the local array is gone.
std::string* FieldText(int i) {
    DiagsWindow& w = W();
    std::string* texts[] = {&w.txtDiagXDis,    &w.txtDiagYDis,    &w.txtDiagZDis,     &w.txtRampedXDist,
                            &w.txtRampedYDist, &w.txtRampedZDist, &w.txtDiagStartSpd, &w.txtDiagChgSpd,
                            &w.Txtdiagaccel,   &w.txtDiagToler};
    return texts[i];
}
// Takes 0..2 for X, Y, Z, unchecked, and gives the flag itself so that callers can both read and
// write it.
int16_t* AxisFlag(int i) {
    DiagsWindow& w = W();
    int16_t* flags[] = {&w.chkXaxis, &w.chkYaxis, &w.chkZaxis};
    return flags[i];
}

}  // namespace

DiagsDialog::DiagsDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("frmDiags");
    setWindowTitle("Diagnostics");
    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    top->addLayout(left);

    auto* heading = new QLabel("Diagnostics Test Parameters", this);
    heading->setObjectName("Label4");
    left->addWidget(heading);
    auto* settings = new QGridLayout;
    label3_ = new QLabel("Unramped Distance", this);
    label3_->setObjectName("Label3");
    auto* label7 = new QLabel("Ramped Distance", this);
    label7->setObjectName("Label7");
    frame1_ = new QGroupBox("Axes to Test", this);
    frame1_->setObjectName("Frame1");
    auto* axesLayout = new QVBoxLayout(frame1_);
    const char* axisNames[] = {"chkXaxis", "chkYaxis", "chkZaxis"};
    const char* axisCaptions[] = {"X-Axis", "Y-Axis", "Z-Axis"};
    const char* fieldNames[] = {"txtDiagXDis",      "txtDiagYDis",    "txtDiagZDis",   "txtRampedXDist",
                                "txtRampedYDist",   "txtRampedZDist", "txtDiagStartSpd", "txtDiagChgSpd",
                                "Txtdiagaccel",     "txtDiagToler"};
    for (int i = 0; i < 10; ++i) {
        fields_[i] = new SelectAllLineEdit(this);
        fields_[i]->setObjectName(fieldNames[i]);
        // textEdited comes only from the operator's typing, not from setText, so Sync can fill the
        // fields without writing back into the state.
        connect(fields_[i], &QLineEdit::textEdited, this, [i](const QString& t) { *FieldText(i) = t.toStdString(); });
    }
    settings->addWidget(label3_, 0, 1);
    settings->addWidget(label7, 0, 2);
    for (int i = 0; i < 3; ++i) {
        axes_[i] = new QCheckBox(axisCaptions[i], frame1_);
        axes_[i]->setObjectName(axisNames[i]);
        axesLayout->addWidget(axes_[i]);
        // clicked, unlike toggled, is not raised by the setChecked in Sync, so the Sync below does
        // not lead back here. It is needed because the axis's distance fields may have to be
        // enabled or disabled.
        connect(axes_[i], &QCheckBox::clicked, this, [this, i](bool on) {
            *AxisFlag(i) = on ? 1 : 0;
            Sync();
        });
        // One grid row for each axis: i = 1 gives the letter Y in row 2, with fields_[1]
        // (unramped) and fields_[4] (ramped) beside it.
        settings->addWidget(new QLabel(QString(QChar('X' + i)), this), i + 1, 0);
        settings->addWidget(fields_[i], i + 1, 1);
        settings->addWidget(fields_[i + 3], i + 1, 2);
    }
    const char* captions[] = {"Start Speed (steps/sec):", "Speed Change (steps/sec):", "Acceleration (steps/sec^2):",
                              "Tolerance (inches):"};
    // The four remaining fields follow the axis rows: i = 3 places the tolerance, fields_[9], in
    // row 7. Only its caption is kept, because Sync rewrites that one.
    for (int i = 0; i < 4; ++i) {
        auto* caption = new QLabel(captions[i], this);
        if (i == 3) {
            label6_ = caption;
            caption->setObjectName("Label6");
        }
        settings->addWidget(caption, 4 + i, 0, 1, 2);
        settings->addWidget(fields_[6 + i], 4 + i, 2);
    }
    left->addWidget(frame1_);
    left->addLayout(settings);
    auto* frame2 = new QGroupBox(this);
    frame2->setObjectName("Frame2");
    auto* notes = new QVBoxLayout(frame2);
    for (const char* note : {"Do not adjust Feed Rate during these tests.",
                             "Press any key to pause or abort the test while running.",
                             "Please set Feed Rate to 100% before running Diagnostics."}) {
        auto* l = new QLabel(note, frame2);
        l->setWordWrap(true);
        notes->addWidget(l);
    }
    left->addWidget(frame2);

    auto* right = new QVBoxLayout;
    top->addLayout(right, 1);
    messages_ = new QPlainTextEdit(this);
    messages_->setObjectName("txtDiagMsgs");
    messages_->setReadOnly(true);
    messages_->setLineWrapMode(QPlainTextEdit::NoWrap);
    messages_->setFont(QFont("Courier New", 9));
    messages_->setMinimumSize(480, 360);
    right->addWidget(messages_);
    auto* buttons = new QHBoxLayout;
    auto button = [&](const char* name, const char* caption, void (*action)()) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        // Without this a button would become the default as soon as it got the focus, and Enter
        // would no longer mean Begin.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, action] { Forward(action); });
        buttons->addWidget(b);
        return b;
    };
    cmdBegin_ = button("cmdBegin", "&Begin", DiagsBegin_Click);
    cmdBegin_->setDefault(true);
    cmdPrint_ = button("cmdPrint", "&Print", DiagsPrint_Click);
    cmdShowLast_ = button("cmdGetLastLogFile", "Show &Last", DiagsShowLast_Click);
    cmdExit_ = button("cmdCancel", "&Exit", DiagsClose);
    right->addLayout(buttons);
    // Key presses go to whichever control has the focus, so the filter sits on the application to
    // see them before any control; eventFilter picks out those of this dialog.
    qApp->installEventFilter(this);
}

DiagsDialog::~DiagsDialog() { qApp->removeEventFilter(this); }

void DiagsDialog::Run() {
    LoadDiags();
    // Loading has to come before Sync, which returns without filling the controls while the window
    // is not loaded.
    W().Visible = true;
    Sync();
    exec();
    W().Visible = false;
}

void DiagsDialog::Forward(void (*action)()) {
    // Begin runs the whole test with window events pumped: the window is
    // told of every change meanwhile and closes only when it is over.
    const bool begin = action == DiagsBegin_Click;
    if (begin) testing_ = true;
    action();
    if (begin) testing_ = false;
    // An action may have unloaded the window. With testing_ cleared after Begin, this Sync is what
    // closes a dialog whose close was held back during the test.
    Sync();
}

void DiagsDialog::Sync() {
    const DiagsWindow& w = W();
    if (!w.Loaded) {
        // During a test only the state is gone: closing now would end the modal loop under the
        // Begin call that is still running.
        if (isVisible() && !testing_) done(0);
        return;
    }
    frame1_->setTitle(Q(w.Frame1Caption));
    for (int i = 0; i < 3; ++i) {
        axes_[i]->setChecked(*AxisFlag(i) != 0);
        // The axis letter comes from the index, 2 giving 'Z', and its answer covers both of that
        // axis's distances, fields_[2] and fields_[5].
        const bool enabled = DiagsDistancesEnabled(static_cast<char>('X' + i));
        fields_[i]->setEnabled(enabled);
        fields_[i + 3]->setEnabled(enabled);
    }
    // Setting a text moves the edit cursor to the end, so a field that already matches is not
    // touched while the operator types in it.
    for (int i = 0; i < 10; ++i)
        if (fields_[i]->text().toStdString() != *FieldText(i)) fields_[i]->setText(Q(*FieldText(i)));
    label3_->setText(Q(w.Label3));
    label6_->setText(Q(w.Label6));
    // A log line adds to the end of the box: only the new part is appended.
    if (w.txtDiagMsgs != shownMessages_) {
        // Growth means that the old text is a non-empty beginning of the new one: after
        // "Start\r\n", the text "Start\r\nDone\r\n" adds just "Done\r\n". A cleared, shortened or
        // rewritten text is set as a whole.
        const bool grows = w.txtDiagMsgs.size() > shownMessages_.size() &&
                           w.txtDiagMsgs.compare(0, shownMessages_.size(), shownMessages_) == 0 &&
                           !shownMessages_.empty();
        if (grows) {
            // This is a copy of the box's cursor, so the insertion does not depend on where the
            // operator has clicked or what is selected.
            QTextCursor end = messages_->textCursor();
            end.movePosition(QTextCursor::End);
            end.insertText(Shown(w.txtDiagMsgs.substr(shownMessages_.size())));
        } else {
            messages_->setPlainText(Shown(w.txtDiagMsgs));
        }
        shownMessages_ = w.txtDiagMsgs;
        messages_->moveCursor(QTextCursor::End);
        messages_->verticalScrollBar()->setValue(messages_->verticalScrollBar()->maximum());
    }
    cmdBegin_->setEnabled(w.cmdBeginEnabled);
    cmdPrint_->setEnabled(w.cmdPrintEnabled);
    cmdShowLast_->setEnabled(w.cmdGetLastLogFileEnabled);
    cmdExit_->setEnabled(w.cmdCancelEnabled);
    // The request is good for one time: left set, it would pull the focus back to the messages at
    // every later Sync.
    if (w.FocusMessages) {
        W().FocusMessages = false;
        messages_->setFocus();
    }
}

bool DiagsDialog::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this || event->type() != QEvent::KeyPress) return false;
    // The control that should get the key first: the focused one, or the dialog itself when
    // nothing in it has the focus.
    const QWidget* first = QApplication::focusWidget() && QApplication::focusWidget()->window() == this
                               ? QApplication::focusWidget()
                               : this;
    // A key that a control ignores is passed on to its parents and comes through this filter again
    // each time; handling it just at the first receiver keeps one press from counting twice.
    if (widget != first) return false;
    // The key code is offered first; the character follows only if the key was not taken and has
    // one.
    auto* key = static_cast<QKeyEvent*>(event);
    // A running test: the keys pause it, and no control sees them.
    const bool swallowed = DiagsKeyDown(VirtualKeyOf(key->key())) ||
                           (CharacterOf(*key) != 0 && DiagsKeyPress(CharacterOf(*key)));
    if (swallowed) Sync();
    return swallowed;
}

void DiagsDialog::closeEvent(QCloseEvent* e) {
    // The window may already be unloaded by an earlier close during the same test, and is then not
    // closed a second time.
    if (W().Loaded) DiagsClose();
    // A running test ends at its next check; the window goes once it has.
    if (testing_) {
        e->ignore();
        return;
    }
    e->accept();
    done(0);
}

// Esc is Exit.
void DiagsDialog::reject() {
    if (!W().cmdCancelEnabled) return;
    // Forward leaves testing_ as it is for this action, so Esc during a test does not take the
    // dialog away before the test has returned.
    Forward(DiagsClose);
}

DiagResultsWindow::DiagResultsWindow(QWidget* owner) : QDialog(owner) {
    setObjectName("frmDiagResults");
    setWindowTitle("Diagnostic Results");
    // The results are read once, here, and there is no later refresh: the state must be filled in
    // before this dialog is made.
    const DiagResultsDialog& r = R();
    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    const char* letters[] = {"X", "Y", "Z"};
    for (int i = 0; i < 3; ++i) grid->addWidget(new QLabel(letters[i], this), 0, i + 1, Qt::AlignRight);
    const char* rowNames[] = {"lblUnramped", "lblRamped", "lblIPM"};
    const char* rowCaptions[] = {"Unramped:", "Ramped:", "IPM:"};
    const char* units[] = {"Steps/Sec", "Steps/Sec", "Inches/Min"};
    const std::string* rows[] = {r.lblUnramped, r.lblRamped, r.lblIPM};
    const char* valueNames[3][3] = {{"lblXUnramped", "lblYUnramped", "lblZUnramped"},
                                    {"lblXRamped", "lblYRamped", "lblZRamped"},
                                    {"lblXIPM", "lblYIPM", "lblZIPM"}};
    for (int row = 0; row < 3; ++row) {
        auto* caption = new QLabel(rowCaptions[row], this);
        caption->setObjectName(rowNames[row]);
        grid->addWidget(caption, row + 1, 0);
        for (int axis = 0; axis < 3; ++axis) {
            auto* value = new QLabel(Q(rows[row][axis]), this);
            value->setObjectName(valueNames[row][axis]);
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            value->setMinimumWidth(70);
            grid->addWidget(value, row + 1, axis + 1);
        }
        grid->addWidget(new QLabel(units[row], this), row + 1, 4);
    }
    top->addLayout(grid);
    auto* question = new QLabel(Q(r.Label1), this);
    question->setObjectName("Label1");
    question->setWordWrap(true);
    top->addWidget(question);
    auto* buttons = new QHBoxLayout;
    auto* yes = new QPushButton("&Yes", this);
    yes->setObjectName("cmdYes");
    yes->setAutoDefault(false);
    yes->setVisible(r.cmdYesVisible);
    auto* no = new QPushButton(Q(r.cmdNoCaption), this);
    no->setObjectName("cmdNo");
    no->setDefault(true);
    // Stretches on both sides of the row centre the No button.
    if (r.cmdNoCentred) buttons->addStretch();
    // The Yes button is created either way and belongs to the dialog, but when hidden it stays out
    // of the row.
    if (r.cmdYesVisible) buttons->addWidget(yes);
    buttons->addWidget(no);
    if (r.cmdNoCentred) buttons->addStretch();
    top->addLayout(buttons);
    connect(yes, &QPushButton::clicked, this, [this] {
        DiagResultsYes_Click();
        // The logic decides whether the answer ends the dialog: it stays open while Loaded is
        // still set.
        if (!R().Loaded) done(0);
    });
    connect(no, &QPushButton::clicked, this, [this] {
        DiagResultsNo_Click();
        if (!R().Loaded) done(0);
    });
}

void DiagResultsWindow::Run() {
    // Results that are not loaded leave nothing to ask, so Run returns at once.
    if (R().Loaded) exec();
}

// The close box unloads the dialog and does nothing else.
void DiagResultsWindow::closeEvent(QCloseEvent* e) {
    // The base class handler is not called, as it would go through reject() and count as an answer
    // of No.
    R().Loaded = false;
    e->accept();
    done(0);
}

// Esc is No (or OK).
void DiagResultsWindow::reject() {
    DiagResultsNo_Click();
    done(0);
}

void QtDiagnostics::ShowModal() {
    DiagsDialog dialog(owner_);
    // Set before Run, so that changes made while the dialog is open reach it, and cleared before
    // the local dialog is destroyed, so that no later change uses a dead pointer.
    open_ = &dialog;
    dialog.Run();
    open_ = nullptr;
}

void QtDiagnostics::ShowResults() {
    // The results belong to the open diagnostics dialog, if there is one, so that they stand in
    // front of it; otherwise to the owner window.
    DiagResultsWindow results(open_ != nullptr ? static_cast<QWidget*>(open_) : owner_);
    results.Run();
}

void QtDiagnostics::DiagsChanged() {
    // With no dialog open the change needs no action, since the next Run starts with a Sync of its
    // own.
    if (open_ != nullptr) open_->Sync();
}

}  // namespace qv
