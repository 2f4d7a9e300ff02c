/*
 * Shows a modal window whose real state lives in gManual.move2Point, with the widgets as a mirror
 * of it. Clicks call the Move2Point functions or set flags, and then Sync copies the state back to
 * the widgets; typing goes straight into the state's strings. An event filter on the whole
 * application offers key presses to the logic before a control gets them. The logic closes the
 * window by clearing Loaded, which the next Sync turns into the end of exec().
 */
#include "app/manual/ui/move_to_point_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/manual/move_to_point.h"
#include "app/manual/state.h"
#include "app/ui/qt_keys.h"
#include "app/ui/select_all_line_edit.h"

namespace qv {

namespace {

Move2PointWindow& W() { return gManual.move2Point; }
QString Q(const std::string& s) { return QString::fromStdString(s); }
// Takes 0 to 3 for X, Y, Z, A, the order of the names and labels in the constructor. The pointer
// leads into gManual, so writing through it changes the state itself.
std::string* FieldText(int i) {
    Move2PointWindow& w = W();
    std::string* texts[] = {&w.txtXdist, &w.txtYdist, &w.txtZdist, &w.txtAdist};
    return texts[i];
}

}  // namespace

Move2PointDialog::Move2PointDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("frmMove2Point");
    setWindowTitle("Move To Point");
    auto* top = new QVBoxLayout(this);
    auto* modes = new QGroupBox(this);
    auto* ml = new QVBoxLayout(modes);
    optAbsolute_ = new QRadioButton("Absolute", modes);
    optAbsolute_->setObjectName("optAbsolute");
    optRelative_ = new QRadioButton("Relative", modes);
    optRelative_->setObjectName("optRelative");
    ml->addWidget(optAbsolute_);
    ml->addWidget(optRelative_);
    top->addWidget(modes);
    // clicked comes from the user only, not from setChecked, so Sync can set the buttons without
    // running these handlers again.
    connect(optAbsolute_, &QRadioButton::clicked, this, [this] { Move2PointAbsolute_Click(); Sync(); });
    connect(optRelative_, &QRadioButton::clicked, this, [this] { Move2PointRelative_Click(); Sync(); });

    auto* speeds = new QGroupBox(this);
    auto* sl = new QGridLayout(speeds);
    optMaxSpeed_ = new QRadioButton("Rapid", speeds);
    optMaxSpeed_->setObjectName("optMaxSpeed");
    optFeed_ = new QRadioButton("FeedRate", speeds);
    optFeed_->setObjectName("optM2P_Feed");
    txtFeed_ = new SelectAllLineEdit(speeds);
    txtFeed_->setObjectName("txtM2P_feedrate");
    sl->addWidget(optMaxSpeed_, 0, 0);
    sl->addWidget(optFeed_, 1, 0);
    sl->addWidget(txtFeed_, 1, 1);
    sl->addWidget(new QLabel("ipm", speeds), 1, 2);
    top->addWidget(speeds);
    connect(optMaxSpeed_, &QRadioButton::clicked, this, [this] {
        // Both flags must change together: were optM2P_Feed left nonzero, Sync would check
        // FeedRate last and so uncheck Rapid.
        W().optMaxSpeed = -1;
        W().optM2P_Feed = 0;
        Sync();
    });
    connect(optFeed_, &QRadioButton::clicked, this, [this] { Move2PointFeedBox_Click(); Sync(); });
    // textEdited is silent when Sync calls setText, so only real typing is stored.
    connect(txtFeed_, &QLineEdit::textEdited, this, [](const QString& t) { W().txtM2P_feedrate = t.toStdString(); });

    auto* axes = new QGridLayout;
    const char* names[] = {"txtXdist", "txtYdist", "txtZdist", "txtAdist"};
    const char* labels[] = {"X", "Y", "Z", "A"};
    for (int i = 0; i < 4; ++i) {
        fields_[i] = new SelectAllLineEdit(this);
        fields_[i]->setObjectName(names[i]);
        axes->addWidget(new QLabel(labels[i], this), i, 0);
        axes->addWidget(fields_[i], i, 1);
        connect(fields_[i], &QLineEdit::textEdited, this, [i](const QString& t) { *FieldText(i) = t.toStdString(); });
    }
    top->addLayout(axes);
    top->addWidget(new QLabel("Reset in Absolute mode, loads current position", this));

    auto* buttons = new QGridLayout;
    auto button = [&](const char* name, const char* caption, int row, int col, std::function<void()> action) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, [this, action] {
            action();
            Sync();
        });
        buttons->addWidget(b, row, col);
        return b;
    };
    button("cmdAccept", "&Accept", 0, 0, [] { Move2PointAccept(); })->setDefault(true);
    button("cmdreset", "&Reset", 0, 1, [] { Move2PointReset(); });
    button("cmdExit", "E&xit", 0, 2, [] { Move2PointExit_Click(); });
    cmdSpindle_ = button("cmdSpindle", "&Spindle On", 1, 0, [] { Move2PointSpindle_Click(); });
    cmdCoolant_ = button("cmdCoolant", "&Coolant On", 1, 1, [] { Move2PointCoolant_Click(); });
    top->addLayout(buttons);
    qApp->installEventFilter(this);
}

Move2PointDialog::~Move2PointDialog() { qApp->removeEventFilter(this); }

void Move2PointDialog::Run() {
    // The state is loaded first because Sync copies nothing while Loaded is false.
    LoadMove2Point();
    Move2PointActivate();
    Sync();
    fields_[0]->setFocus();
    exec();
}

void Move2PointDialog::Sync() {
    const Move2PointWindow& w = W();
    if (!w.Loaded) {
        if (isVisible()) done(0);
        return;
    }
    // Qt won't uncheck the checked button of an exclusive group. Going from Absolute to Relative,
    // setChecked(false) on Absolute does nothing, and checking Relative then clears it.
    optAbsolute_->setChecked(w.optAbsolute != 0);
    optRelative_->setChecked(w.optRelative != 0);
    optMaxSpeed_->setChecked(w.optMaxSpeed != 0);
    optFeed_->setChecked(w.optM2P_Feed != 0);
    // setText moves the cursor to the end and drops the selection, so a box that already matches
    // is left alone.
    if (txtFeed_->text().toStdString() != w.txtM2P_feedrate) txtFeed_->setText(Q(w.txtM2P_feedrate));
    for (int i = 0; i < 4; ++i)
        if (fields_[i]->text().toStdString() != *FieldText(i)) fields_[i]->setText(Q(*FieldText(i)));
    cmdSpindle_->setText(Q(w.cmdSpindleCaption));
    cmdCoolant_->setText(Q(w.cmdCoolantCaption));
}

bool Move2PointDialog::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this) return false;
    // Clicking into the feed box also runs the FeedRate logic. The press then goes on to the box,
    // which still places its cursor.
    if (widget == txtFeed_ && event->type() == QEvent::MouseButtonPress) {
        Move2PointFeedBox_Click();
        Sync();
    }
    if (event->type() != QEvent::KeyPress) return false;
    // Qt passes a key that a control ignores on to its parents, and each step comes through here.
    // Only the focused control counts: a key ignored by the X field arrives again at the dialog,
    // differs from first, and isn't handled twice.
    const QWidget* first = QApplication::focusWidget() && QApplication::focusWidget()->window() == this
                               ? QApplication::focusWidget()
                               : this;
    if (widget != first) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // A running move: the keys pause it, and no control sees them.
    if (Move2PointKeyDown(VirtualKeyOf(key->key()))) return true;
    // Reached only if the key-down logic let the key pass. True swallows the character before a
    // field can type it.
    if (CharacterOf(*key) != 0 && Move2PointKeyPress()) return true;
    return false;
}

void Move2PointDialog::changeEvent(QEvent* e) {
    // ActivationChange also comes when the window loses activation; only gaining it refreshes the
    // state.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
        Move2PointActivate();
        Sync();
    }
    QDialog::changeEvent(e);
}

void Move2PointDialog::closeEvent(QCloseEvent* e) {
    // If the logic has already unloaded the window, its close step is not run again.
    if (W().Loaded) Move2PointCloseBox();
    e->accept();
    done(0);
}

// Esc is Exit: it puts the entry speeds back.
void Move2PointDialog::reject() {
    // The base reject() isn't called: Sync closes the dialog, and only once Loaded is cleared.
    Move2PointExit_Click();
    Sync();
}

}  // namespace qv
