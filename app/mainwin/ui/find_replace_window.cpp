/*
 * Connects the find and replace dialog to the form state in gMainWin.FindReplace. Typing and
 * ticking are copied into that state at once, while the buttons pass a core handler to Run, which
 * calls it, brings the widgets up to date through Refresh and notifies the shell. Data thus flows
 * both ways, and the signals are chosen so that a Refresh doesn't come back as user input. The
 * state holds Windows-1252 text, so strings are converted at each crossing.
 */
#include "app/mainwin/ui/find_replace_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/mainwin/find_replace.h"
#include "app/mainwin/state.h"
#include "app/mainwin/view.h"
#include "app/screen.h"
#include "app/ui/windows1252.h"

namespace qv {

FindReplaceWindow::FindReplaceWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("frmFindReplace");
    setWindowTitle(" Find/Replace");
    setModal(false);
    auto* grid = new QGridLayout(this);
    auto* findLabel = new QLabel("&Find What:", this);
    findLabel->setObjectName("Label1");
    findWhat_ = new QLineEdit(this);
    findWhat_->setObjectName("txtFindWhat");
    // The buddy makes the label's Alt+F shortcut move the focus to the edit box.
    findLabel->setBuddy(findWhat_);
    replaceLabel_ = new QLabel("Replace &With:", this);
    replaceLabel_->setObjectName("Label2");
    replaceWith_ = new QLineEdit(this);
    replaceWith_->setObjectName("txtReplaceWith");
    replaceLabel_->setBuddy(replaceWith_);
    findNext_ = new QPushButton("Find &Next", this);
    findNext_->setObjectName("cmdFindNext");
    findNext_->setDefault(true);
    cancel_ = new QPushButton("&Cancel", this);
    cancel_->setObjectName("cmdCancel");
    replace_ = new QPushButton("&Replace This", this);
    replace_->setObjectName("cmdReplace");
    replaceAll_ = new QPushButton("Replace &All", this);
    replaceAll_->setObjectName("cmdReplaceAll");
    wholeWord_ = new QCheckBox("Find Whole Word &Only", this);
    wholeWord_->setObjectName("chkWholeWord");
    allowReplace_ = new QCheckBox("Allow Replace", this);
    allowReplace_->setObjectName("chkReplace");
    grid->addWidget(findLabel, 0, 0);
    grid->addWidget(findWhat_, 0, 1);
    grid->addWidget(findNext_, 0, 2);
    grid->addWidget(replaceLabel_, 1, 0);
    grid->addWidget(replaceWith_, 1, 1);
    grid->addWidget(cancel_, 1, 2);
    grid->addWidget(wholeWord_, 2, 0, 1, 2);
    grid->addWidget(replace_, 2, 2);
    grid->addWidget(allowReplace_, 3, 0, 1, 2);
    grid->addWidget(replaceAll_, 3, 2);

    // The form is program-wide: the handlers reach it by name, not by a capture.
    connect(findWhat_, &QLineEdit::textEdited, this,
            [](const QString& t) { gMainWin.FindReplace.txtFindWhat = ToWindows1252(t); });
    // textEdited reports only the user's typing. With textChanged, the setText calls in Refresh
    // would write back into the state as well.
    connect(replaceWith_, &QLineEdit::textEdited, this,
            [](const QString& t) { gMainWin.FindReplace.txtReplaceWith = ToWindows1252(t); });
    // clicked, unlike toggled, isn't emitted by the setChecked calls in Refresh.
    connect(wholeWord_, &QCheckBox::clicked, this, [](bool on) { gMainWin.FindReplace.chkWholeWord = on ? -1 : 0; });
    connect(allowReplace_, &QCheckBox::clicked, this, [this](bool on) {
        // Stored before the handler runs, since the handler takes no argument and can learn the
        // new setting only from the form state.
        gMainWin.FindReplace.chkReplace = on ? -1 : 0;
        Run(chkReplace_Click);
    });
    connect(findNext_, &QPushButton::clicked, this, [this] { Run(cmdFindNext_Click); });
    connect(replace_, &QPushButton::clicked, this, [this] { Run(cmdReplace_Click); });
    connect(replaceAll_, &QPushButton::clicked, this, [this] { Run(cmdReplaceAll_Click); });
    connect(cancel_, &QPushButton::clicked, this, [this] { Run(cmdCancel_Click); });
}

void FindReplaceWindow::Run(void (*handler)()) {
    handler();
    // A handler may unload the form, as Cancel can; its state is then no longer copied into the
    // widgets.
    if (gMainWin.FindReplace.Loaded) Refresh();
    gScreen.shell->MainWindowChanged();
}

void FindReplaceWindow::Refresh() {
    const FindReplaceForm& f = gMainWin.FindReplace;
    // Text is set only when it differs, because setText moves the cursor to the end and drops the
    // selection. The comparison is made in Windows-1252, the form in which the state was stored.
    if (ToWindows1252(findWhat_->text()) != f.txtFindWhat) findWhat_->setText(FromWindows1252(f.txtFindWhat));
    if (ToWindows1252(replaceWith_->text()) != f.txtReplaceWith)
        replaceWith_->setText(FromWindows1252(f.txtReplaceWith));
    wholeWord_->setChecked(f.chkWholeWord);
    allowReplace_->setChecked(f.chkReplace);
    // The label is switched together with the box and buttons, so the whole replace part greys out
    // as one.
    for (QWidget* w : {static_cast<QWidget*>(replaceLabel_), static_cast<QWidget*>(replaceWith_),
                       static_cast<QWidget*>(replace_), static_cast<QWidget*>(replaceAll_)})
        w->setEnabled(f.ReplaceControlsEnabled);
}

void FindReplaceWindow::Show() {
    // Refreshed even when the window is already open, so a search text set by the core shows up at
    // once.
    Refresh();
    // A window already on screen stays where the user has put it. Otherwise, an owner at x 100 and
    // 1000 wide puts a 400 wide dialog at x 400.
    if (!isVisible()) {
        // Centred across the main window; only the horizontal position.
        if (QWidget* owner = parentWidget()) move(owner->x() + (owner->width() - width()) / 2, y());
        show();
    }
    raise();
    activateWindow();
}

// Only hides: the window and its widgets remain for the next Show, which refills them from the
// state.
void FindReplaceWindow::Unload() { hide(); }

// Esc and the close box are the Cancel button.
void FindReplaceWindow::reject() { Run(cmdCancel_Click); }

}  // namespace qv
