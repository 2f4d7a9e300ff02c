/*
 * Builds the machine-parameter window in Qt and keeps it a mirror of a MachParamDialog; the
 * password prompt and the jog-key window are here too. The constructor registers each model-driven
 * widget under the model's control name with a kind letter, and that letter later decides which
 * signal is wired and how the state is shown. What the operator does goes to the model first, and
 * Show then copies the model's state back into the widgets. The model is attached only while
 * ShowModal runs, so the handlers test model_ before using it.
 */
#include "app/params/ui/machine_param_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/params/jog_key_assignment.h"
#include "app/params/param_dialog.h"
#include "app/params/password_store.h"
#include "app/ui/key_cap.h"
#include "app/ui/qt_keys.h"
#include "app/ui/qt_mouse_pointer.h"
#include "app/ui/select_all_line_edit.h"
#include "app/ui/windows1252.h"

namespace qv {

namespace {

// Kinds of control: t text box, p password box, c check box, o option
// button, l drop-down list, b button, s static label, m model-captioned
// label, k key-cap picture.
QWidget* Make(char kind, const std::string& name, const char* caption, QWidget* parent) {
    QWidget* w = nullptr;
    switch (kind) {
        case 't':
            // The model decides by name which boxes select their whole text when they get the
            // focus.
            w = MachParamDialog::SelectsAllOnFocus(name) ? new SelectAllLineEdit(parent) : new QLineEdit(parent);
            break;
        case 'p': {
            auto* box = new QLineEdit(parent);
            box->setEchoMode(QLineEdit::Password);
            box->setMaxLength(kPasswordBoxLength);
            w = box;
            break;
        }
        case 'c': w = new QCheckBox(caption, parent); break;
        case 'o': {
            auto* option = new QRadioButton(caption, parent);
            // The options of a page share one parent, so Qt's own exclusion would make a single
            // group of, say, units, machine type and origin. Which options exclude each other is
            // left to the model's Select, and Show sets the marks.
            option->setAutoExclusive(false);
            w = option;
            break;
        }
        case 'l': w = new QComboBox(parent); break;
        case 'b': w = new QPushButton(caption, parent); break;
        case 'k': {
            auto* picture = new QLabel(parent);
            picture->setFixedSize(40, 40);
            w = picture;
            break;
        }
        // Static and model-captioned labels are the same widget; they differ only in whether Add
        // registers them.
        default: w = new QLabel(caption, parent); break;
    }
    // The object name is also the key under which the constructor registers the controls outside
    // the pages.
    w->setObjectName(QString::fromStdString(name));
    return w;
}

}  // namespace

// Tabs are counted from 1 here, as in the model's page number, and from 0 in QTabWidget: tab 1 is
// widget 0.
QWidget* MachParamWindow::Page(int tab) { return tabs_->widget(tab - 1); }

QWidget* MachParamWindow::Add(int tab, int row, int col, char kind, const std::string& name, const char* caption,
                              int span) {
    QWidget* page = Page(tab);
    // Each page holds exactly one group box, and the constructor gives it a grid layout. The cast
    // relies on that, so a second group box on a page or another kind of layout there would break
    // it.
    auto* grid = static_cast<QGridLayout*>(page->findChild<QGroupBox*>()->layout());
    QWidget* w = Make(kind, name, caption, page);
    grid->addWidget(w, row, col, 1, span);
    // Static labels stay out of the maps even when they have a name: control() does not find them,
    // and Show never changes their caption, visibility or enabled state.
    if (!name.empty() && kind != 's') {
        controls_[name] = w;
        kinds_[name] = kind;
    }
    return w;
}

// The order matters: the tabs first, because Add looks them up, then all the controls, and the
// signals last, because the wiring walks the finished map and looks buttons up by name.
MachParamWindow::MachParamWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("machParam");
    setWindowTitle(kMachParamCaption);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("TabStrip1");
    // All eleven tabs in view at once, as one strip.
    tabs_->setUsesScrollButtons(false);
    // The Add calls below reach up to tab 11, so there must be at least that many pages by then.
    for (int i = 0; i < kTabCount; ++i) {
        auto* page = new QWidget;
        page->setObjectName(QString("Frame1_%1").arg(i));
        auto* pageLayout = new QVBoxLayout(page);
        auto* frame = new QGroupBox(kPageTitles[i], page);
        // Constructed with the frame as parent, the grid installs itself as the frame's layout;
        // Add fetches it from there.
        new QGridLayout(frame);
        pageLayout->addWidget(frame);
        pageLayout->addStretch();
        tabs_->addTab(page, kTabCaptions[i]);
    }
    layout->addWidget(tabs_);

    // Machine
    Add(1, 0, 0, 's', "", "Units");
    Add(1, 1, 0, 'o', "optUnitsInch", "Imperial (Inch)");
    Add(1, 2, 0, 'o', "optUnitsMetric", "Metric (mm)");
    Add(1, 0, 1, 's', "", "Machine Type");
    Add(1, 1, 1, 'o', "optMill", "3 or 4 Axis Mill");
    Add(1, 2, 1, 'o', "optTorch", "Torch / Plasma");
    Add(1, 0, 2, 's', "", "Machining Scale");
    Add(1, 1, 2, 't', "txtMachiningScale");
    Add(1, 3, 0, 's', "", "Origin (0, 0, 0)", 3);
    Add(1, 4, 0, 'o', "optOriginLeft", "Left");
    Add(1, 5, 0, 'o', "optOriginLRCenter", "Center");
    Add(1, 6, 0, 'o', "optOriginRight", "Right");
    Add(1, 4, 1, 'o', "optOriginFront", "Front");
    Add(1, 5, 1, 'o', "optOriginFBCenter", "Center");
    Add(1, 6, 1, 'o', "optOriginBack", "Back");
    Add(1, 4, 2, 'o', "optOriginTop", "Top");
    Add(1, 5, 2, 'o', "optOriginBottom", "Bottom");
    // Controller
    Add(2, 0, 0, 'o', "optQB710", "QB710")->setToolTip("Selects QB710 to control machine.");
    Add(2, 1, 0, 'o', "optMARV", "Marivo Plus")->setToolTip("Selects Marivo PLUS to control machine.");
    Add(2, 2, 0, 'o', "optKORV", "KORVELD")->setToolTip("Selects KORVELD to control machine.");
    Add(2, 0, 1, 's', "lblControllerAddr", "Base Address:");
    Add(2, 0, 2, 't', "txtBaseAddress");
    Add(2, 1, 1, 's', "Label1", "Port");
    Add(2, 1, 2, 'l', "lstCOMPort");
    Add(2, 2, 1, 's', "Label8", "Baud Rate");
    Add(2, 2, 2, 'l', "lstBaudRate");
    Add(2, 3, 0, 'c', "chkUseContinuousContouring", "Use Continuous Contouring", 3);
    Add(2, 4, 0, 'c', "chkTrack", "Track External Control Panel", 3);
    // Speeds
    const char* speeds[5][3] = {{"Label13", "Max Unramped", "txtMU"},
                                {"Label14", "Ramped Moves", "txtRM"},
                                {"Label15", "Ramp Speed", "txtRS"},
                                {"Label16", "Fast Jog Speed", "txtFastJS"},
                                {"Label17", "Slow Jog Speed", "txtSlowJS"}};
    for (int i = 0; i < 5; ++i) {
        Add(3, i, 0, 'm', speeds[i][0], speeds[i][1]);
        Add(3, i, 1, 't', speeds[i][2]);
    }
    Add(3, 5, 0, 'o', "optUcutspd", "User Programmed Cut Speed", 2);
    Add(3, 6, 0, 'o', "optXcutspd", "External Cut Speed Control", 2);
    // Axis
    Add(4, 0, 1, 's', "", "Lead Screw Pitch (Turns/Inch):");
    Add(4, 0, 2, 's', "", "Logical Steps per Revolution");
    Add(4, 0, 3, 's', "", "Polarity");
    Add(4, 0, 5, 's', "", "Moving Element:");
    for (int i = 0; i < 3; ++i) {
        // The axis letter builds the control names the model knows: i = 0 gives "X" and so
        // txtXLSP, txtXLSPR, optXAPnorm and optXTool. A new name pattern has to match the model's.
        const std::string a(1, "XYZ"[i]);
        Add(4, i + 1, 0, 's', "", (a + "-axis").c_str());
        Add(4, i + 1, 1, 't', "txt" + a + "LSP");
        Add(4, i + 1, 2, 't', "txt" + a + "LSPR");
        Add(4, i + 1, 3, 'o', "opt" + a + "APnorm", "Normal");
        Add(4, i + 1, 4, 'o', "opt" + a + "APrev", "Reverse");
        Add(4, i + 1, 5, 'o', "opt" + a + "Tool", "Tool");
        Add(4, i + 1, 6, 'o', "opt" + a + "Mat", "Material");
    }
    // Limits
    for (int i = 0; i < 4; ++i) {
        const std::string a(1, "XYZA"[i]);
        Add(5, i, 0, 'm', "lbl" + a + "limit", (a + "-Limit").c_str());
        Add(5, i, 1, 't', "txt" + a + "limit");
        Add(5, i, 2, 'o', "opt" + a + "plus", "<+>");
        Add(5, i, 3, 'o', "opt" + a + "minus", "<->");
        Add(5, i, 4, 'o', "opt" + a + "none", "<none>");
    }
    // Jog keys: the upper row (X-, Y-, Z up, A-) and the lower one, each
    // axis in its column under its name.
    for (int i = 0; i < 4; ++i)
        static_cast<QLabel*>(Add(6, 0, 1 + i, 's', "", (std::string(1, "XYZA"[i]) + "-axis").c_str()))
            ->setAlignment(Qt::AlignCenter);
    const char* upper[4] = {"XM", "YM", "ZM", "AM"};
    const char* lower[4] = {"XP", "YP", "ZP", "AP"};
    // Each pass fills three grid rows below the headings: row 0 uses 1 to 3 and row 1 uses 4 to 6,
    // for the code box, the key picture and the assign button in that order.
    for (int row = 0; row < 2; ++row) {
        Add(6, 1 + row * 3, 0, 's', "", "Jog Key Code:");
        Add(6, 3 + row * 3, 0, 's', "", "Click to assign -->");
        for (int i = 0; i < 4; ++i) {
            const char* slotName = row == 0 ? upper[i] : lower[i];
            // The slot is looked up by its name, so the column follows the upper and lower lists
            // and not the order of kJogKeySlots.
            for (const JogKeySlot& slot : kJogKeySlots) {
                if (std::string(slot.slot) != slotName) continue;
                Add(6, 1 + row * 3, 1 + i, 't', slot.box);
                Add(6, 2 + row * 3, 1 + i, 'k', slot.picture);
                Add(6, 3 + row * 3, 1 + i, 'b', slot.button, slot.caption);
            }
        }
    }
    Add(6, 7, 0, 'm', "Label29", "Jog Tap Steps");
    Add(6, 7, 1, 't', "txtJogTapSteps");
    const char* resolutions[4] = {"Jog Res High", "Res Med-High", "Res Med-Low", "Jog Res Low"};
    for (int i = 0; i < 4; ++i) {
        // The names count from 1, and the resolution boxes must end in a single digit: the
        // editingFinished handler below takes the number from the last character.
        Add(6, 8, i + 1, 'm', "lblres" + std::to_string(i + 1), resolutions[i]);
        Add(6, 9, i + 1, 't', "txtjogres" + std::to_string(i + 1));
    }
    // Backlash
    for (int i = 0; i < 4; ++i) {
        const std::string a(1, "XYZA"[i]);
        // No caption is given here; the label gets its text when the model supplies one.
        Add(7, i, 0, 'm', "fra" + a + "Backlash");
        Add(7, i, 1, 't', "txt" + a + "backlash");
        Add(7, i, 2, 'o', "opt" + a + "backPlus", "Positive");
        Add(7, i, 3, 'o', "opt" + a + "backNeg", "Negative");
    }
    // Advanced
    Add(8, 0, 0, 's', "", "Axis 4 Type");
    Add(8, 0, 1, 'o', "optAxis4spindle", "Spindle");
    Add(8, 0, 2, 'o', "optAxis4rotary", "Rotary");
    Add(8, 0, 3, 'o', "optAxis4none", "None");
    Add(8, 1, 0, 'm', "lblAxis4RPM", "Axis 4 steps per deg or RPM", 2);
    Add(8, 1, 2, 't', "txtStepsPerDegRPM");
    Add(8, 2, 0, 'm', "lblSpindleSC", "Spindle Speed Control Reset (steps)", 2);
    Add(8, 2, 2, 't', "txtHomeSpeedpotSteps");
    Add(8, 3, 0, 'm', "lblMPlexRes", "MultiPlex Resolution", 2);
    Add(8, 3, 2, 't', "txtMultiplexRes");
    Add(8, 4, 0, 'c', "chkSpindlePulseMode", "Spindle Pulse Mode", 2);
    Add(8, 4, 2, 'c', "chkFeedHoldMode", "Feed Hold Mode", 2);
    Add(8, 5, 0, 'c', "chkSpindleSpeedPause", "Spindle Speed Pause", 2);
    Add(8, 6, 0, 's', "", " Tool Change ");
    Add(8, 6, 1, 'c', "chkToolChangePause", "Tool Change Pause");
    Add(8, 6, 2, 'c', "ChkToolChgUseZ", "Use Absolute Z-Pos");
    Add(8, 7, 0, 'm', "lblToolChgClearance", "", 2);
    Add(8, 7, 2, 't', "txtToolChgClearance");
    Add(8, 8, 0, 'c', "chkUseChords", "Approximate Curves with Chords", 2);
    Add(8, 9, 0, 'm', "lblChordsPerCircle", "# Chords per Circle ", 2);
    Add(8, 9, 2, 't', "txtChordsPerCircle");
    Add(8, 10, 0, 'c', "chkDashedLines", "Dashed Line when Tool Up", 2);
    Add(8, 11, 0, 'c', "chkPromptReturnToStart", "Prompt for Return to Start ?", 2);
    Add(8, 12, 0, 's', "", "Extra Delay During Mach Moves (secs)", 2);
    Add(8, 12, 2, 't', "txtExtraCommDelay");
    // Serial spindle
    Add(9, 0, 0, 'c', "ChkSerialSpindle", "Enable ");
    Add(9, 0, 1, 'o', "optBR100", "Brisano100");
    Add(9, 0, 2, 'o', "opt7300CV", "Teco 7300 CV");
    Add(9, 1, 0, 'm', "LblSpindleCom", "Com Port:");
    Add(9, 1, 1, 'l', "lst2COMPort");
    Add(9, 2, 0, 'm', "lblgear", "Gear Selection          (Spindle RPM at Line HZ)");
    Add(9, 2, 1, 't', "txtGear");
    Add(9, 2, 2, 's', "", "RPM");
    Add(9, 3, 0, 'm', "lblacc", "Accel/Decel Time");
    Add(9, 3, 1, 't', "txtAcc");
    Add(9, 3, 2, 's', "", "Sec");
    Add(9, 4, 0, 'm', "lblSpindleBaud", "Baud Rate:");
    Add(9, 4, 1, 'l', "cmbSpindleBaud");
    Add(9, 5, 0, 'm', "lblSpindleCommSettings", "Com Settings:");
    Add(9, 5, 1, 'l', "cmbSpindleSettings");
    Add(9, 6, 0, 's', "", " Recommended Settings");
    Add(9, 6, 1, 's', "", "9600");
    Add(9, 6, 2, 's', "", "N,8,1");
    Add(9, 7, 0, 'b', "cmdGetSpindleCommSettings", "Get Settings");
    Add(9, 7, 1, 'b', "cmdWriteVFDSettings", "Write Default VFD Settings");
    Add(9, 7, 2, 'm', "lblWait", "Please Wait !");
    auto* hint = static_cast<QLabel*>(Add(9, 8, 0, 's', "",
                                          "If you are unable to communicate with the VFD, select Com Port from the "
                                          "dropdown list and click <Get Settings>.",
                                          3));
    // The text contains <Get Settings>, which Qt's automatic format detection could take for a tag
    // and drop from view.
    hint->setTextFormat(Qt::PlainText);
    hint->setWordWrap(true);
    // Outputs
    Add(10, 0, 1, 's', "", "Name:");
    Add(10, 0, 2, 's', "", "Delay After On:");
    Add(10, 0, 3, 's', "", "Delay After Off:");
    for (int i = 1; i <= 8; ++i) {
        // The row is also the output's number and the ending of its three control names: row 3
        // holds txtOutputName3, txtDelayOn3 and txtDelayOff3.
        Add(10, i, 0, 's', "", std::to_string(i).c_str());
        Add(10, i, 1, 't', "txtOutputName" + std::to_string(i));
        Add(10, i, 2, 't', "txtDelayOn" + std::to_string(i));
        Add(10, i, 3, 't', "txtDelayOff" + std::to_string(i));
    }
    // Password
    Add(11, 0, 0, 'm', "Label11", "Enter Access Password:");
    Add(11, 0, 1, 'p', "txtPW");
    Add(11, 1, 0, 'm', "Label12", "Re-Enter Access Password:");
    Add(11, 1, 1, 'p', "txtPW2");
    Add(11, 2, 1, 'b', "cmdSetPW", "Set Password");
    Add(11, 3, 0, 'c', "chkDisablePW", "Disable Password protection", 2);

    // Outside the pages: the setup files and the dialog's buttons.
    auto* bottom = new QHBoxLayout;
    auto* filesFrame = new QGroupBox("Setup Files:", this);
    auto* filesLayout = new QVBoxLayout(filesFrame);
    files_ = new QListWidget(filesFrame);
    files_->setObjectName("flbSelMSU");
    filesLayout->addWidget(files_);
    auto* currentFrame = new QGroupBox("Current Setup File:", this);
    auto* currentLayout = new QVBoxLayout(currentFrame);
    // Does for widgets outside the tabs what Add does for those on the pages. The key is the
    // object name given by Make, and the kind must be the letter Make was called with, since Show
    // casts by it.
    const auto outside = [this](QWidget* w, char kind, QLayout* into) {
        controls_[w->objectName().toStdString()] = w;
        kinds_[w->objectName().toStdString()] = kind;
        into->addWidget(w);
    };
    outside(Make('b', "cmdLoad", "&Load", filesFrame), 'b', filesLayout);
    auto* loadDefaults = Make('b', "cmdLoadDefaults", "Load &Defaults", filesFrame);
    loadDefaults->setToolTip("Loads setup file containing program defaults.");
    outside(loadDefaults, 'b', filesLayout);
    outside(Make('t', "txtSelFile", "", currentFrame), 't', currentLayout);
    outside(Make('b', "cmdSaveAs", "Save As", currentFrame), 'b', currentLayout);
    auto* setDefaults = Make('b', "cmdSetDefaults", "Set As Default", currentFrame);
    setDefaults->setToolTip("Sets current setup file to program defaults.");
    outside(setDefaults, 'b', currentLayout);
    bottom->addWidget(filesFrame);
    bottom->addWidget(currentFrame);
    auto* buttons = new QVBoxLayout;
    outside(Make('b', "cmdGlobalSave", "&Save", this), 'b', buttons);
    outside(Make('b', "cmdGlobalApply", "&Accept", this), 'b', buttons);
    outside(Make('b', "cmdGlobalCancel", "&Cancel", this), 'b', buttons);
    // Enter in a text box therefore presses Accept.
    static_cast<QPushButton*>(control("cmdGlobalApply"))->setDefault(true);
    bottom->addLayout(buttons);
    layout->addLayout(bottom);

    // The operator's changes go to the model, then the window shows it again.
    for (const auto& [name, w] : controls_) {
        // The handlers outlive the loop, so each one captures its own copy of the name.
        const std::string n = name;
        switch (kinds_[name]) {
            case 't':
            case 'p': {
                auto* box = static_cast<QLineEdit*>(w);
                // textEdited reports only what the operator types, not the setText calls in Show,
                // so mirroring the model does not feed back into it. The same holds for clicked
                // and activated on the other kinds.
                connect(box, &QLineEdit::textEdited, this, [this, n](const QString& text) {
                    if (!model_) return;
                    // The model gets the text first, so the change handlers called after it find
                    // the new text there.
                    model_->SetText(n, ToWindows1252(text));
                    if (n == "txtGear") model_->txtGear_Change();
                    if (n == "txtSelFile") model_->txtSelFile_Change(control(n)->width() * 15);
                });
                // True only for names that begin with txtjogres. These are passed on once more
                // when editing ends, by Enter or by leaving the box.
                if (n.rfind("txtjogres", 0) == 0)
                    connect(box, &QLineEdit::editingFinished, this, [this, n] {
                        if (!model_) return;
                        // The last character gives the number: txtjogres3 yields '3' - '0' = 3.
                        model_->JogResolution_LostFocus(n.back() - '0');
                        Show();
                    });
                break;
            }
            case 'c':
                connect(static_cast<QCheckBox*>(w), &QCheckBox::clicked, this, [this, n](bool on) {
                    if (!model_) return;
                    model_->SetCheck(n, on ? 1 : 0);
                    Show();
                });
                break;
            case 'o':
                connect(static_cast<QRadioButton*>(w), &QRadioButton::clicked, this, [this, n] {
                    if (!model_) return;
                    // With Qt's exclusion off, a click on an option that is already marked would
                    // clear its mark. Show sets the marks from the model again, for this option
                    // and the others of its group.
                    model_->Select(n);
                    Show();
                });
                break;
            case 'l': {
                auto* box = static_cast<QComboBox*>(w);
                connect(box, &QComboBox::activated, this, [this, n, box] {
                    if (!model_) return;
                    model_->ChooseItem(n, ToWindows1252(box->currentText()));
                    Show();
                });
                break;
            }
            default:
                break;
        }
    }
    // The lambdas capture nothing, so they convert to the plain function pointers Run takes. Each
    // name must be a button registered above, or control() returns null and the button gets no
    // handler.
    const std::map<std::string, void (*)(MachParamDialog&)> commands = {
        {"cmdGlobalApply", [](MachParamDialog& d) { d.cmdGlobalApply_Click(); }},
        {"cmdGlobalSave", [](MachParamDialog& d) { d.cmdGlobalSave_Click(); }},
        {"cmdGlobalCancel", [](MachParamDialog& d) { d.cmdGlobalCancel_Click(); }},
        {"cmdLoad", [](MachParamDialog& d) { d.cmdLoad_Click(); }},
        {"cmdLoadDefaults", [](MachParamDialog& d) { d.cmdLoadDefaults_Click(); }},
        {"cmdSaveAs", [](MachParamDialog& d) { d.cmdSaveAs_Click(); }},
        {"cmdSetDefaults", [](MachParamDialog& d) { d.cmdSetDefaults_Click(); }},
        {"cmdSetPW", [](MachParamDialog& d) { d.cmdSetPW_Click(); }},
        {"cmdGetSpindleCommSettings", [](MachParamDialog& d) { d.cmdGetSpindleCommSettings_Click(); }},
        {"cmdWriteVFDSettings", [](MachParamDialog& d) { d.cmdWriteVFDSettings_Click(); }},
    };
    for (const auto& [name, handler] : commands)
        connect(static_cast<QPushButton*>(control(name)), &QPushButton::clicked, this,
                [this, h = handler] { Run(h); });
    for (const JogKeySlot& slot : kJogKeySlots)
        connect(static_cast<QPushButton*>(control(slot.button)), &QPushButton::clicked, this,
                [this, s = std::string(slot.slot)] {
                    if (!model_) return;
                    model_->AssignJogKey(s);
                    Show();
                });
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        // Show changes the tab itself when the model's page differs, and that raises this signal
        // too. showing_ keeps such a change from reaching the model as a click.
        if (!model_ || showing_) return;
        model_->TabStrip1_Click(index + 1);
        Show();
    });
    connect(files_, &QListWidget::currentTextChanged, this, [this](const QString& text) {
        // cmdLoad_Click takes the file name from here, and answers an empty one with a message
        // instead of loading.
        if (model_) model_->selectedSetupFile = ToWindows1252(text);
    });
    // The first click of the pair has already made the file the current one, so the model knows
    // its name when the load runs.
    connect(files_, &QListWidget::itemDoubleClicked, this, [this] { Run([](MachParamDialog& d) { d.cmdLoad_Click(); }); });
}

// Null for a name that was never registered, static labels included. Callers here cast the result
// without a test, so their names must exist.
QWidget* MachParamWindow::control(const std::string& name) const {
    const auto it = controls_.find(name);
    return it == controls_.end() ? nullptr : it->second;
}

// The handler may unload the dialog. The Show after it then closes the window and lets go of the
// model, so model_ must not be used after Run without a new test.
void MachParamWindow::Run(void (*handler)(MachParamDialog&)) {
    if (!model_) return;
    handler(*model_);
    Show();
}

// Shows a change at once, also in the middle of a handler that is still running, without waiting
// for the Show at its end.
void MachParamWindow::DialogChanged() {
    if (model_) Show();
}

void MachParamWindow::Show() {
    if (!model_) return;
    // An unloaded dialog is not shown again: its password boxes are emptied, and the model is let
    // go before accept() ends the modal loop, so signals that still arrive find no model and do
    // nothing.
    if (model_->unloaded) {
        for (const char* name : {"txtPW", "txtPW2"}) static_cast<QLineEdit*>(control(name))->clear();
        model_ = nullptr;
        QDialog::accept();
        return;
    }
    const MachParamDialog& d = *model_;
    // Set until the last widget is updated, because the tab change near the end is what raises a
    // signal the handler must ignore.
    showing_ = true;
    // Disables the window as a whole while the model is busy, for example during the spindle
    // detection; each control's own state is set below.
    setEnabled(d.enabled);
    for (const auto& [name, w] : controls_) {
        const DialogControl& c = d.c(name);
        w->setEnabled(c.enabled);
        // A hidden page keeps its own widgets hidden; only the model's
        // switch is mirrored.
        w->setVisible(c.visible);
        // An empty tool tip in the model leaves the one given when the widget was built.
        if (!c.toolTip.empty()) w->setToolTip(FromWindows1252(c.toolTip));
        switch (kinds_.at(name)) {
            case 't':
            case 'p': {
                auto* box = static_cast<QLineEdit*>(w);
                const QString text = FromWindows1252(c.text);
                // setText moves the cursor to the end and drops the selection, so a box that
                // already shows the right text is left alone.
                if (box->text() != text) box->setText(text);
                break;
            }
            case 'c': static_cast<QCheckBox*>(w)->setChecked(c.value != 0); break;
            case 'o': static_cast<QRadioButton*>(w)->setChecked(c.value != 0); break;
            case 'l': {
                auto* list = static_cast<QComboBox*>(w);
                QStringList items;
                for (const std::string& item : c.items) items << FromWindows1252(item);
                QStringList shown;
                for (int i = 0; i < list->count(); ++i) shown << list->itemText(i);
                // The list is filled again only when its entries differ from the model's, which
                // spares a rebuild on each Show.
                if (shown != items) {
                    list->clear();
                    list->addItems(items);
                }
                // Text that is not among the entries gives index -1, and the list then shows no
                // choice.
                list->setCurrentIndex(list->findText(FromWindows1252(c.text)));
                break;
            }
            case 'm':
                // A label the model never captions keeps its design caption.
                if (!c.text.empty()) static_cast<QLabel*>(w)->setText(FromWindows1252(c.text));
                break;
            case 'k': {
                const auto it = d.keyPictures.find(name);
                // A key without an entry in keyPictures keeps the picture it had.
                if (it != d.keyPictures.end()) static_cast<QLabel*>(w)->setPixmap(KeyCapPicture(it->second));
                break;
            }
            default: break;
        }
    }
    // The model's page counts from 1: page 3 is tab index 2.
    if (tabs_->currentIndex() != d.page - 1) tabs_->setCurrentIndex(d.page - 1);
    QFont font = control("txtSelFile")->font();
    // The model chooses the point size for the setup file name; the window only applies it.
    font.setPointSize(d.selFileFontSize);
    control("txtSelFile")->setFont(font);
    showing_ = false;
}

// Blocks until the window is closed, and `dialog` must live that long, because only a pointer to
// it is kept. The file list is read anew for every showing, and the first Show brings the widgets
// in line with the model before the window appears.
void MachParamWindow::ShowModal(MachParamDialog& dialog) {
    model_ = &dialog;
    files_->clear();
    for (const std::string& name : dialog.SetupFileList()) files_->addItem(FromWindows1252(name));
    Show();
    const ArrowWhileModal arrow;
    exec();
    // Covers every way out of the modal loop; after it the handlers do nothing until the next
    // ShowModal.
    model_ = nullptr;
}

// Esc is the Cancel button, when that can be pressed: the setup the dialog
// found comes back.
void MachParamWindow::keyPressEvent(QKeyEvent* event) {
    const QWidget* cancel = control("cmdGlobalCancel");
    // While Cancel is disabled, or with a modifier held, Escape takes the ordinary path. QDialog
    // answers a plain Escape with reject(), which is the close-box path below.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && model_ && cancel->isEnabled()) {
        Run([](MachParamDialog& d) { d.cmdGlobalCancel_Click(); });
        return;
    }
    QDialog::keyPressEvent(event);
}

// The close box applies nothing and restores nothing.
void MachParamWindow::reject() {
    // model_ is null here when Show has already let go of an unloaded dialog, so Unload is not
    // called a second time from here.
    if (model_) {
        model_->Unload();
        model_ = nullptr;
    }
    QDialog::reject();
}

// Returns nothing when the prompt is cancelled or closed, and the typed text when it is accepted.
// Accepting an empty box gives an empty string, which is not the same answer as cancelling.
std::optional<std::string> PasswordPromptWindow::Ask() {
    QDialog window(parent_);
    window.setObjectName("frmGetPW");
    window.setWindowTitle("Enter Access Password");
    auto* layout = new QVBoxLayout(&window);
    auto* box = new QLineEdit(&window);
    box->setObjectName("txtPWGuess");
    box->setEchoMode(QLineEdit::Password);
    // One character more than a password can have when it is set. Cut at 10, an 11-character guess
    // that begins with the right 10 would match; with 11 it stays too long and fails.
    box->setMaxLength(kAccessBoxLength);
    layout->addWidget(box);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton("&Accept", &window);
    ok->setObjectName("cmdOK");
    ok->setDefault(true);
    auto* cancel = new QPushButton("&Cancel", &window);
    cancel->setObjectName("cmdCancel");
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    QObject::connect(ok, &QPushButton::clicked, &window, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &window, &QDialog::reject);
    box->setFocus();
    const ArrowWhileModal arrow;
    const bool accepted = window.exec() == QDialog::Accepted;
    std::optional<std::string> typed;
    // The text is taken out before the box is emptied, and the box is emptied whether the prompt
    // was accepted or not.
    if (accepted) typed = ToWindows1252(box->text());
    box->clear();
    return typed;
}

namespace {

// frmAssignJK: every key goes to the model, none to a button.
class AssignJogKeyDialogWindow : public QDialog {
public:
    // Keeps a reference to the model, which must outlive the window. The closing Show puts up the
    // model's first heading and picture before any key is pressed.
    AssignJogKeyDialogWindow(AssignJogKeyDialog& model, QWidget* parent) : QDialog(parent), model_(model) {
        setObjectName("frmAssignJK");
        setWindowTitle("Jog Key Assignment");
        auto* layout = new QVBoxLayout(this);
        heading_ = new QLabel(this);
        heading_->setObjectName("Label1_0");
        // Without this the label would not paint its own background, and the colour Show puts in
        // its palette would not be seen.
        heading_->setAutoFillBackground(true);
        heading_->setAlignment(Qt::AlignCenter);
        layout->addWidget(heading_);
        picture_ = new QLabel(this);
        picture_->setObjectName("imgKeyCap");
        picture_->setAlignment(Qt::AlignCenter);
        picture_->setMinimumSize(60, 60);
        layout->addWidget(picture_);
        auto* row = new QHBoxLayout;
        ok_ = new QPushButton("OK", this);
        ok_->setObjectName("lblAccept");
        // Neither button can take the keyboard focus, so Space and Enter stay keys that can be
        // assigned and do not press a button.
        ok_->setFocusPolicy(Qt::NoFocus);
        cancel_ = new QPushButton("CANCEL", this);
        cancel_->setObjectName("lblCancel");
        cancel_->setFocusPolicy(Qt::NoFocus);
        row->addWidget(ok_);
        row->addWidget(cancel_);
        layout->addLayout(row);
        connect(ok_, &QPushButton::clicked, this, [this] {
            // The window closes only when the model accepts the key; otherwise it stays open for
            // another one.
            if (model_.lblAccept_Click()) accept();
        });
        connect(cancel_, &QPushButton::clicked, this, [this] {
            model_.lblCancel_Click();
            reject();
        });
        Show();
    }
    QPushButton* ok_;
    QPushButton* cancel_;

protected:
    // Tab too: it would otherwise only move the focus.
    bool event(QEvent* e) override {
        // Key presses are caught before QDialog's own event handling and reported as handled, so
        // they go no further.
        if (e->type() == QEvent::KeyPress) {
            keyPressEvent(static_cast<QKeyEvent*>(e));
            return true;
        }
        return QDialog::event(e);
    }
    void keyPressEvent(QKeyEvent* event) override {
        // The base class is not called, so Escape does not close the window and Enter presses
        // nothing: both are offered to the model like any other key.
        model_.Form_KeyDown(JogVirtualKeyOf(*event));
        Show();
    }

private:
    void Show() {
        heading_->setText(FromWindows1252(model_.heading));
        QPalette palette = heading_->palette();
        const int c = model_.headingBackground;
        // The colour is packed as red, green and blue from the high byte down: 0xFF8000 gives 255,
        // 128, 0. A value of 0 means no colour, and the palette stays as it is.
        if (c != 0) palette.setColor(QPalette::Window, QColor((c >> 16) & 255, (c >> 8) & 255, c & 255));
        heading_->setPalette(palette);
        // With no image number above 0 the last picture stays in view.
        if (model_.keyCapImage > 0) picture_->setPixmap(KeyCapPicture(model_.keyCapImage));
    }
    AssignJogKeyDialog& model_;
    QLabel* heading_;
    QLabel* picture_;
};

}  // namespace

void AssignJogKeyWindow::ShowModal(AssignJogKeyDialog& dialog) {
    AssignJogKeyDialogWindow window(dialog, parent_ ? parent_->window() : nullptr);
    // When another modal window is open, this one is made its child so that it belongs above it.
    // The window flags are passed along because setParent without them would turn the dialog into
    // a plain child widget.
    if (auto* active = QApplication::activeModalWidget()) window.setParent(active, window.windowFlags());
    const ArrowWhileModal arrow;
    window.exec();
}

}  // namespace qv
