/*
 * Lays out the tool chest dialog and passes the operator's actions to a ToolChest, which holds the
 * data and the rules. Typed text and the used boxes are written straight into the chest's rows;
 * options, scrolling, focus changes and the associate and write buttons call a handler of the
 * chest and then Show, which copies the whole chest back into the controls. The flag showing_ is
 * set during that copy, so that signals and focus events it causes do not reach the chest again.
 * All of this needs model_, which ShowModal sets for the time the dialog runs.
 */
#include "app/mainwin/ui/tool_chest_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/ui/qt_mouse_pointer.h"
#include "app/ui/select_all_line_edit.h"
#include "app/ui/windows1252.h"
#include "platform/vb_errors.h"

namespace qv {

namespace {

// The order is that of the column index c, which is also cast to ToolColumn and used for the texts
// in Show; all of them have to change together.
constexpr const char* kColumnNames[5] = {"txtToolName", "txtDiameter", "txtLength", "txtXOffset", "txtYOffset"};
// Every text box carries its row and column under these two property names, because eventFilter is
// given only a QObject and has to find out which box it was.
const char* const kRowProperty = "chestRow";
const char* const kColumnProperty = "chestColumn";
// The grid's columns: the two options, the used box and the number, then
// the five text boxes.
constexpr int kSelColumn = 0, kDefColumn = 1, kUsedColumn = 2, kFirstBoxColumn = 4;

// The object name of a control in a row: "txtLength" and row 3 give "txtLength_3".
QString Indexed(const char* name, int row) { return QString("%1_%2").arg(name).arg(row); }

}  // namespace

ToolChestWindow::ToolChestWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("frmToolChest");
    setWindowTitle(kToolChestCaption);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    // One grid holds the headings and the rows, so each heading stays over
    // its own column however the window is sized. The two option columns are
    // exclusive groups of their own; their frames' captions are the headings'
    // and the options' tool tips.
    auto* body = new QHBoxLayout;
    // Radio buttons with the same parent exclude each other by default. Without the two groups,
    // choosing a default tool would switch off the selected one.
    selectedGroup_ = new QButtonGroup(this);
    defaultGroup_ = new QButtonGroup(this);
    auto* grid = new QGridLayout;
    grid->setObjectName("grdTools");
    // Heading: first grid column, columns spanned, tool tip.
    const struct {
        int column, span;
        const char* toolTip;
    } headings[] = {{kSelColumn, 1, kSelectedFrameCaption}, {kDefColumn, 1, kDefaultFrameCaption},
                    {kUsedColumn, 2, ""},                   {kFirstBoxColumn, 1, ""},
                    {kFirstBoxColumn + 1, 1, ""},           {kFirstBoxColumn + 2, 1, ""},
                    {kFirstBoxColumn + 3, 1, ""},           {kFirstBoxColumn + 4, 1, ""}};
    // The third heading spans two grid columns, 2 for the used box and 3 for the tool number,
    // which is why the text boxes start at column 4. The entries pair with kToolChestHeadings by
    // index.
    for (int h = 0; h < 8; ++h) {
        auto* heading = new QLabel(kToolChestHeadings[h], this);
        heading->setObjectName(QString("lblHeading_%1").arg(h));
        heading->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        if (*headings[h].toolTip) heading->setToolTip(headings[h].toolTip);
        grid->addWidget(heading, 0, headings[h].column, 1, headings[h].span);
    }
    // Grid row 0 holds the headings, so chest row 0 sits in grid row 1. The index r is the
    // position among the shown rows, not a tool number.
    for (int r = 0; r < kChestRows; ++r) {
        const int gridRow = r + 1;
        selected_[r] = new QRadioButton(this);
        selected_[r]->setObjectName(Indexed("optSelected", r));
        selected_[r]->setToolTip(kSelectedFrameCaption);
        selectedGroup_->addButton(selected_[r], r);
        grid->addWidget(selected_[r], gridRow, kSelColumn, Qt::AlignHCenter);
        default_[r] = new QRadioButton(this);
        default_[r]->setObjectName(Indexed("optDefault", r));
        default_[r]->setToolTip(kDefaultFrameCaption);
        defaultGroup_->addButton(default_[r], r);
        grid->addWidget(default_[r], gridRow, kDefColumn, Qt::AlignHCenter);
        used_[r] = new QCheckBox(this);
        used_[r]->setObjectName(Indexed("chkToolUsed", r));
        number_[r] = new QLabel(this);
        number_[r]->setObjectName(Indexed("lblToolNum", r));
        grid->addWidget(used_[r], gridRow, kUsedColumn);
        grid->addWidget(number_[r], gridRow, kUsedColumn + 1);
        for (int c = 0; c < 5; ++c) {
            auto* edit = new SelectAllLineEdit(this);
            edit->setObjectName(Indexed(kColumnNames[c], r));
            edit->setProperty(kRowProperty, r);
            edit->setProperty(kColumnProperty, c);
            edit->installEventFilter(this);
            boxes_[r][c] = edit;
            grid->addWidget(edit, gridRow, kFirstBoxColumn + c);
            // textEdited comes only from the operator's typing, not from setText, so the refill in
            // Show does not write back and no check of showing_ is needed.
            connect(edit, &QLineEdit::textEdited, this, [this, r, c](const QString& text) {
                if (model_) model_->rows[r].Text(static_cast<ToolColumn>(c)) = ToWindows1252(text);
            });
        }
        // clicked, unlike toggled, is not emitted by setChecked, so Show can set the box without
        // coming back here.
        connect(used_[r], &QCheckBox::clicked, this, [this, r](bool on) {
            if (model_) model_->rows[r].chkToolUsed = on;
        });
        // toggled is also emitted when Show sets the button and when the group switches the former
        // button off. Only a button going on by the operator's choice may reach the chest, hence
        // the three conditions.
        connect(default_[r], &QRadioButton::toggled, this, [this, r](bool on) {
            if (!model_ || showing_ || !on) return;
            model_->optDefault_Click(r);
            Show();
        });
        connect(selected_[r], &QRadioButton::toggled, this, [this, r](bool on) {
            if (!model_ || showing_ || !on) return;
            model_->optSelected_Click(r);
            Show();
        });
    }
    // The name gets the room; the four numbers share the rest.
    grid->setColumnStretch(kFirstBoxColumn, 3);
    for (int c = 1; c < 5; ++c) grid->setColumnStretch(kFirstBoxColumn + c, 2);
    body->addLayout(grid, 1);
    scroll_ = new QScrollBar(Qt::Vertical, this);
    scroll_->setObjectName("VScroll1");
    scroll_->setRange(1, kChestLastTop);
    scroll_->setSingleStep(1);
    scroll_->setPageStep(9);
    body->addWidget(scroll_);
    // Show moves the bar too when the chest's own position has changed; showing_ keeps that move
    // from being handled as a scroll by the operator.
    connect(scroll_, &QScrollBar::valueChanged, this, [this](int value) {
        if (!model_ || showing_) return;
        model_->VScroll1_Change(static_cast<int16_t>(value));
        Show();
    });

    auto* side = new QVBoxLayout;
    imageNumber_ = new QLabel(this);
    imageNumber_->setObjectName("lblToolImageNumber");
    picture_ = new QLabel(this);
    picture_->setObjectName("Picture1");
    picture_->setFixedSize(120, 160);
    picture_->setFrameShape(QFrame::Box);
    picture_->setScaledContents(true);
    pictureName_ = new QLabel(this);
    pictureName_->setObjectName("lblPicFilename");
    pictureName_->setWordWrap(true);
    pictureName_->setMaximumWidth(200);
    side->addWidget(imageNumber_);
    side->addWidget(picture_);
    side->addWidget(pictureName_);
    side->addStretch(1);
    body->addLayout(side);
    layout->addLayout(body);
    // A taller window leaves its room below the rows, not between the
    // headings and the first row.
    layout->addStretch(1);

    auto* note = new QGroupBox(kNoteFrameCaption, this);
    note->setObjectName("fraNote");
    auto* noteText = new QVBoxLayout(note);
    for (const char* text : {kNoteMachineText, kNoteGraphicsText}) {
        auto* label = new QLabel(text, note);
        label->setWordWrap(true);
        noteText->addWidget(label);
    }
    layout->addWidget(note);

    auto* buttons = new QHBoxLayout;
    accept_ = new QPushButton(kChestAcceptCaption, this);
    accept_->setObjectName("cmdAccept");
    cancel_ = new QPushButton(kChestCancelCaption, this);
    cancel_->setObjectName("cmdCancel");
    associate_ = new QPushButton(kAssocFileCaption, this);
    associate_->setObjectName("cmdAssocFile");
    write_ = new QPushButton(kWriteToolsCaption, this);
    write_->setObjectName("cmdWriteToolsToProgram");
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a text box
    // would then press one of them and could close the window in the middle of an entry.
    for (QPushButton* b : {accept_, cancel_, associate_, write_}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    // When cmdAccept_Click returns false the window stays open with the entries as they are.
    connect(accept_, &QPushButton::clicked, this, [this] {
        if (model_ && model_->cmdAccept_Click()) accept();
    });
    // Cancel and the close box drop the working copy.
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(associate_, &QPushButton::clicked, this, [this] {
        if (!model_) return;
        model_->cmdAssocFile_Click();
        Show();
    });
    connect(write_, &QPushButton::clicked, this, [this] {
        if (!model_) return;
        model_->cmdWriteToolsToProgram_Click();
        Show();
    });
}

// Tells the chest when a text box gains or loses the focus, then shows what the handler changed.
// Leaving a box passes its row and column, entering one only the row. The event itself goes on to
// the base class, so the box still handles its focus as usual.
bool ToolChestWindow::eventFilter(QObject* watched, QEvent* event) {
    if (model_ && !showing_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const int row = watched->property(kRowProperty).toInt();
        const auto column = static_cast<ToolColumn>(watched->property(kColumnProperty).toInt());
        if (event->type() == QEvent::FocusIn) {
            model_->Row_GotFocus(row);
        } else {
            model_->Number_LostFocus(row, column);
        }
        Show();
    }
    return QDialog::eventFilter(watched, event);
}

// Sets or clears one option button. Qt ignores setChecked(false) on the checked button of an
// exclusive group, so clearing needs the group to be non-exclusive for a moment.
void ToolChestWindow::SetChecked(QButtonGroup* group, QRadioButton* button, bool on) {
    if (button->isChecked() == on) return;
    if (on) {
        button->setChecked(true);
        return;
    }
    // An exclusive group keeps one button on: the one shown row that held
    // the option scrolled away.
    group->setExclusive(false);
    button->setChecked(false);
    group->setExclusive(true);
}

// Copies the chest into the controls. It has to run after every handler that may change the chest,
// since the controls do not follow it by themselves.
void ToolChestWindow::Show() {
    if (!model_) return;
    const ToolChest& m = *model_;
    showing_ = true;
    for (int r = 0; r < kChestRows; ++r) {
        const ToolChestRow& row = m.rows[r];
        number_[r]->setText(FromWindows1252(row.lblToolNum));
        const std::string* texts[5] = {&row.txtToolName, &row.txtDiameter, &row.txtLength, &row.txtXOffset,
                                       &row.txtYOffset};
        // The comparison is made in Windows-1252, the form the chest stores. A box that already
        // matches is left alone, because setText would move the cursor to the end and drop the
        // selection while the operator is typing.
        for (int c = 0; c < 5; ++c)
            if (ToWindows1252(boxes_[r][c]->text()) != *texts[c]) boxes_[r][c]->setText(FromWindows1252(*texts[c]));
        used_[r]->setChecked(row.chkToolUsed);
    }
    // Options that are off are cleared before the others are set. When none of the shown rows
    // holds the option, its group ends with no button on.
    for (int r = 0; r < kChestRows; ++r) {
        if (!m.rows[r].optDefault) SetChecked(defaultGroup_, default_[r], false);
        if (!m.rows[r].optSelected) SetChecked(selectedGroup_, selected_[r], false);
    }
    for (int r = 0; r < kChestRows; ++r) {
        if (m.rows[r].optDefault) SetChecked(defaultGroup_, default_[r], true);
        if (m.rows[r].optSelected) SetChecked(selectedGroup_, selected_[r], true);
    }
    // setValue emits valueChanged at once, while showing_ is still true, so the chest is not told
    // of its own position.
    if (scroll_->value() != m.VScroll1) scroll_->setValue(m.VScroll1);
    imageNumber_->setText(FromWindows1252(m.lblToolImageNumber));
    pictureName_->setText(FromWindows1252(m.lblPicFilename));
    pictureName_->setToolTip(FromWindows1252(m.lblPicFilenameToolTip));
    showing_ = false;
}

// Returns 0 when the picture is shown, or an error number. A folder counts as not found, since
// only a regular file passes the first test. On either error the picture shown before stays.
int ToolChestWindow::LoadPicture1(const std::string& path) {
    const QString file = QString::fromStdString(path);
    if (!QFileInfo(file).isFile()) return vb::kErrFileNotFound;
    QImageReader reader(file);
    // The format is taken from the file's content, so an image with the wrong extension still
    // loads.
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull()) return vb::kErrInvalidPicture;
    picture_->setPixmap(QPixmap::fromImage(image));
    return 0;
}

void ToolChestWindow::ClearPicture1() { picture_->clear(); }

// The chest is borrowed for the time of the call. It is shown before exec, so the window opens
// with its values already in place.
void ToolChestWindow::ShowModal(ToolChest& chest) {
    model_ = &chest;
    Show();
    // The picture shown at opening stays the current tool's until the
    // operator points at a row.
    accept_->setFocus();
    const ArrowWhileModal arrow;
    exec();
    // The window outlives the call but the chest may not; with model_ null, later signals and
    // focus events do nothing.
    model_ = nullptr;
}

}  // namespace qv
