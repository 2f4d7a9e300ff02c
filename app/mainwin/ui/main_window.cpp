/*
 * Builds the main window's widgets and keeps them in step with the shared records gMainWin and
 * gDisplay. A click runs a command that works on those records, and Refresh then copies to the
 * widgets what differs from shown_, the memory of what was last put on screen. Size, position and
 * window state travel the other way: Qt's events are written into gMainWin, and Form_Resize is
 * told. Refresh may be asked for again while it runs; the inner request only marks another pass.
 * Changes reported through DisplayChanged are gathered by a timer, so that a busy run repaints at
 * most at a set pace.
 */
#include "app/mainwin/ui/main_window.h"

#include "app/machine/drive_state.h"

#include "app/mainwin/ui/program_editor_view.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "app/display/readout.h"
#include "app/display/resize.h"
#include "app/display/state.h"
#include "app/display/ui/work_area_widgets.h"
#include "app/display/work_area_pictures.h"
#include "app/display/zoom_pan.h"
#include "app/interp/interactive_command.h"
#include "app/interp/state.h"
#include "app/link/state.h"
#include "app/machine/output_icons.h"
#include "app/mainwin/about.h"
#include "app/mainwin/display_modes.h"
#include "app/mainwin/edit_mode.h"
#include "app/mainwin/editor_commands.h"
#include "app/mainwin/drawing_commands.h"
#include "app/mainwin/file_commands.h"
#include "app/mainwin/help.h"
#include "app/mainwin/print_dialog.h"
#include "app/mainwin/find_replace.h"
#include "app/mainwin/full_screen.h"
#include "app/mainwin/idle_follow_up.h"
#include "app/mainwin/keys_and_mouse.h"
#include "app/mainwin/machine_commands.h"
#include "app/mainwin/menus.h"
#include "app/mainwin/output_buttons.h"
#include "app/mainwin/part_files.h"
#include "app/mainwin/recent_files.h"
#include "app/mainwin/run_commands.h"
#include "app/mainwin/shutdown.h"
#include "app/mainwin/state.h"
#include "app/mainwin/toolbar.h"
#include "app/mainwin/toolbar_commands.h"
#include "app/mainwin/view_menu.h"
#include "app/params/machine_param_command.h"
#include "app/program/run_state.h"
#include "app/ui/drawn_pictures.h"
#include "app/ui/file_names.h"
#include "app/ui/text_fit.h"
#include "app/ui/windows1252.h"
#include "platform/mouse_pointer.h"
#include "platform/paths.h"
#include "platform/program_folder.h"
#include "platform/vb_errors.h"

namespace qv {

namespace {

// Captions, labels and the recent files may name files.
QString Q(const std::string& s) { return DisplayText(s); }
// Halves round away from zero: 10.5 gives 11 and -10.5 gives -11. Place rounds each edge and size
// by itself, so a box at 10.4 with width 20.4 ends at 10 + 20 = 30, though its exact end, 30.8,
// would round to 31.
int Px(double v) { return static_cast<int>(std::lround(v)); }

// A box of the layout, placed on the window (pixels).
void Place(QWidget* w, float left, float top, float width, float height) {
    // A layout for a very small window may work out a negative size, which becomes 0 here. Left
    // and top keep their sign, so a box may start outside its parent.
    w->setGeometry(Px(left), Px(top), std::max(0, Px(width)), std::max(0, Px(height)));
}

// Sets the font only when the size really differs, because setFont makes the widget measure and
// paint itself anew and ApplyLayout calls this for many labels. The small tolerance absorbs float
// rounding. A font sized in pixels reports -1 points, so it counts as different and gets the point
// size.
void SetFontSize(QWidget* w, float points) {
    QFont font = w->font();
    if (std::fabs(font.pointSizeF() - points) > 0.00005) {
        font.setPointSizeF(points);
        w->setFont(font);
    }
}

// Turns a menu table shortcut into Qt's form: the low 16 bits are the key code and kCtrlKey is a
// flag beside it. For example 'S' (0x53) becomes Key_A + 18, which is Key_S, and 0x72 becomes
// Key_F1 + 2, which is F3. Zero means no shortcut and gives an empty sequence.
QKeySequence ShortcutOf(int shortcut) {
    if (shortcut == 0) return {};
    const int key = shortcut & 0xFFFF;
    int qt = 0;
    if (key >= 'A' && key <= 'Z') qt = Qt::Key_A + (key - 'A');
    else if (key >= 0x70 && key <= 0x7B) qt = Qt::Key_F1 + (key - 0x70);
    else if (key == 0x2E) qt = Qt::Key_Delete;
    if (shortcut & kCtrlKey) qt |= Qt::CTRL;
    return QKeySequence(qt);
}

// Plain text is set because QLabel otherwise guesses the format, and a file name or program text
// holding something like a tag would be drawn as markup. The parent owns the label.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text = {}) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The status rows' captions, by StatusColumn.
// Pixels between a caption and the value beside it.
constexpr int kCaptionGap = 4;
// This table and the four after it run in parallel: one index means the same status column in
// each, and BuildControls walks them together. Index 5, for example, joins the caption lblSpindle,
// the text "Spindle" and the value label lblRpmStat. The list of values in ApplyTexts follows the
// same order, so a column added or moved here must be added or moved there too.
constexpr const char* kCaptionNames[] = {"lblLineNum", "lblIncAbsMode", "lblMove", "lblPlane",
                                         "lblUnit",    "lblSpindle",    "lblFeed", "lblLoopCtr"};
constexpr const char* kCaptions[] = {"Line #", "Mode", "Move", "Plane", "Unit", "Spindle", "Feed", "Loop"};
constexpr const char* kValueNames[] = {"lblLineStat", "lblModeStat",    "lblMoveStat",     "lblPlaneStat",
                                       "lblUnitStat", "lblRpmStat",     "lblFeedRateStat", "lblLoopStat"};
constexpr ControlId kCaptionIds[] = {ControlId::lblLineNum, ControlId::lblIncAbsMode, ControlId::lblMove,
                                     ControlId::lblPlane,   ControlId::lblUnit,       ControlId::lblSpindle,
                                     ControlId::lblFeed,    ControlId::lblLoopCtr};
constexpr ControlId kValueIds[] = {ControlId::lblLineStat, ControlId::lblModeStat,    ControlId::lblMoveStat,
                                   ControlId::lblPlaneStat, ControlId::lblUnitStat,   ControlId::lblRpmStat,
                                   ControlId::lblFeedRateStat, ControlId::lblLoopStat};
// The index is shared with kOutputIds, kOutputClicks, outputButtons_ and the calls of
// OutputButtonPicture and OutputButtonToolTip. The chuck stands at 5, between Aux2 and Aux3;
// sorting one table alone would give buttons the wrong click handler or picture.
constexpr std::array<const char*, kOutputButtons> kOutputNames = {
    "cmdSpindleCtrl", "cmdCoolantCtrl", "cmdVacuumCtrl", "cmdAux1Ctrl",
    "cmdAux2Ctrl",    "cmdChuckCtrl",   "cmdAux3Ctrl",   "cmdAux4Ctrl"};
constexpr ControlId kOutputIds[] = {ControlId::cmdSpindleCtrl, ControlId::cmdCoolantCtrl, ControlId::cmdVacuumCtrl,
                                    ControlId::cmdAux1Ctrl,    ControlId::cmdAux2Ctrl,    ControlId::cmdChuckCtrl,
                                    ControlId::cmdAux3Ctrl,    ControlId::cmdAux4Ctrl};

// The output buttons' click handlers, in the order of kOutputIds.
void (*const kOutputClicks[])() = {cmdSpindleCtrl_Click, cmdCoolantCtrl_Click, cmdVacuumCtrl_Click,
                                   cmdAux1Ctrl_Click,    cmdAux2Ctrl_Click,    cmdChuckCtrl_Click,
                                   cmdAux3Ctrl_Click,    cmdAux4Ctrl_Click};

}  // namespace

// The reference stays valid for the whole run, as the table has static storage.
const std::array<const char*, kOutputButtons>& OutputButtonNames() { return kOutputNames; }

// The screen figures must be in gMainWin before the closing Refresh, because ApplyLayout and
// ApplyPlacement divide by the twips per pixel. The widgets must exist by then too, since Refresh
// reaches for them without checking most of them.
MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName("frmMain");
    // The window system's twips per pixel and the screen the placement
    // keeps the window on.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        gMainWin.Screen.WidthPx = screen->geometry().width();
        gMainWin.Screen.HeightPx = screen->geometry().height();
        // An inch has 1440 twips, so a screen of 96 logical dots per inch has 15 twips to the
        // pixel and one of 120 has 12. With no primary screen the figures already in gMainWin
        // stay.
        gMainWin.Screen.TwipsPerPixelX = static_cast<float>(1440.0 / screen->logicalDotsPerInchX());
        gMainWin.Screen.TwipsPerPixelY = static_cast<float>(1440.0 / screen->logicalDotsPerInchY());
    }
    // Without the hook of a "sourcesafe" folder the window keeps the
    // minimum the operator can drag it to.
    if (!ProgramFolderNamesSourceSafe()) setMinimumSize(632, 500);
    auto* client = new QWidget(this);
    client->setObjectName("client");
    setCentralWidget(client);
    // The client area is a plain QWidget, so its resizes and the presses on its bare surface are
    // caught through eventFilter instead of a subclass.
    client->installEventFilter(this);
    BuildMenus();
    // Must run before the next two builders: BuildToolbar raises the mode buttons and
    // BuildStatusBar raises the progress bar, and both are made here.
    BuildControls();
    BuildToolbar();
    BuildStatusBar();
    timer1_ = new QTimer(this);
    timer1_->setObjectName("Timer1");
    // The timer is started and stopped by Refresh from gMainWin.Timer1Enabled. The Refresh after
    // each tick therefore also stops the timer when the tick has cleared that flag.
    connect(timer1_, &QTimer::timeout, this, [this] {
        Timer1_Timer();
        Refresh();
    });
    // Looks after the HP-GL converter while it runs, from the event loop:
    // the window never waits for it.
    converterWatch_ = new QTimer(this);
    converterWatch_->setObjectName("converterWatch");
    connect(converterWatch_, &QTimer::timeout, this, [this] {
        WatchHpglConverter();
        Refresh();
    });
    refreshTimer_ = new QTimer(this);
    refreshTimer_->setSingleShot(true);
    // Qt's default coarse timers may stray by some percent and be grouped with others; the precise
    // type keeps the refresh pace even. It fires once, and ScheduleRefresh starts it again when
    // needed.
    refreshTimer_->setTimerType(Qt::PreciseTimer);
    connect(refreshTimer_, &QTimer::timeout, this, [this] { Refresh(); });
    Refresh();
}

// Files a widget under its ControlId. From then on ApplyControls sets its enabled and visible
// state from gMainWin.Controls, so setting either directly on a registered widget lasts only until
// its record next changes.
void MainWindow::Register(ControlId id, QWidget* widget) { controls_[static_cast<size_t>(id)] = widget; }

// Builds the menu bar from MenuTable in one pass. A menu's own row must come before the rows of
// its items: menus[d.parent] yields a null pointer for a menu not yet made, and the item is added
// through it.
void MainWindow::BuildMenus() {
    std::map<MenuId, QMenu*> menus;
    for (const MenuDesign& d : MenuTable()) {
        // A row that names itself as parent is a menu of the bar. Its menuAction goes into
        // actions_ beside the items' actions, so ApplyMenusAndToolbar can treat both alike.
        if (d.parent == d.id) {
            QMenu* menu = menuBar()->addMenu(d.caption);
            menu->setObjectName(d.name);
            menus[d.id] = menu;
            actions_[static_cast<size_t>(d.id)] = menu->menuAction();
            continue;
        }
        // Building a std::string makes this compare the characters; two const char pointers would
        // be compared by address.
        QAction* action = std::string(d.caption) == "-" ? menus[d.parent]->addSeparator()
                                                        : menus[d.parent]->addAction(d.caption);
        action->setObjectName(d.name);
        action->setShortcut(ShortcutOf(d.shortcut));
        actions_[static_cast<size_t>(d.id)] = action;
    }
    // Qt ignores setChecked on an action that is not checkable, so an item whose Checked state is
    // to show as a tick must be listed here.
    for (MenuId id : {MenuId::mnuViewStatusBar, MenuId::mnuViewOrigin, MenuId::mnuViewTrackTool,
                      MenuId::mnuFullScreenCount, MenuId::mnuCncDisp, MenuId::mnuViewThinLines,
                      MenuId::mnuViewArrows, MenuId::mnuRunFromFirstLine, MenuId::mnuRunCheckSyntax})
        action(id)->setCheckable(true);
    // The commands built so far; the others come with their own windows.
    const auto on = [this](MenuId id, void (*command)()) {
        // The command pointer is captured by value, since the parameter is gone by the time the
        // item is chosen. The signal is triggered and not toggled, so the setChecked calls of a
        // refresh do not run commands. Refresh follows each command to show what it changed.
        connect(action(id), &QAction::triggered, this, [this, command] {
            command();
            Refresh();
        });
    };
    on(MenuId::mnuFileNew, mnuFileNew_Click);
    on(MenuId::mnuFileOpen, mnuFileOpen_Click);
    on(MenuId::mnuFileClose, mnuFileClose_Click);
    on(MenuId::mnuFileSave, mnuFileSave_Click);
    // The lambda captures nothing and so converts to the plain function pointer that `on` takes.
    on(MenuId::mnuFileSaveAs, [] { mnuFileSaveAs_Click(); });
    on(MenuId::mnuFileImportDXF, mnuFileImportDXF_Click);
    on(MenuId::mnuFileConvertHPGL, mnuFileConvertHPGL_Click);
    on(MenuId::mnuFileClearHistory, ClearMRU);
    for (int n = 1; n <= 9; ++n) {
        // The nine recent-file ids must follow one another in MenuId: n = 3 is reached as
        // mnuFileMRU1 + 2. These items are connected apart from `on` because the handler needs n,
        // which a plain function pointer cannot carry.
        connect(action(static_cast<MenuId>(static_cast<int>(MenuId::mnuFileMRU1) + n - 1)), &QAction::triggered, this,
                [this, n] {
                    mnuFileMRU_Click(static_cast<int16_t>(n));
                    Refresh();
                });
    }
    on(MenuId::mnuEditUndo, mnuEditUndo_Click);
    on(MenuId::mnuEditCut, mnuEditCut_Click);
    on(MenuId::mnuEditCopy, mnuEditCopy_Click);
    on(MenuId::mnuEditPaste, mnuEditPaste_Click);
    on(MenuId::mnuEditDelete, mnuEditDelete_Click);
    on(MenuId::mnuEditFind, mnuEditFind_Click);
    on(MenuId::mnuEditFindAgain, mnuEditFindAgain_Click);
    on(MenuId::mnuEditReplace, mnuEditReplace_Click);
    on(MenuId::mnuEditEnlargeFont, mnuEditEnlargeFont_Click);
    on(MenuId::mnuEditReduceFont, mnuEditReduceFont_Click);
    on(MenuId::mnuFileExit, mnuFileExit_Click);
    on(MenuId::mnuFullScreenCount, mnuFullScreenCount_Click);
    on(MenuId::mnuCncDisp, mnuCncDisp_Click);
    on(MenuId::mnuHelpAbout, mnuHelpAbout_Click);
    on(MenuId::mnuFilePrint, mnuFilePrint_Click);
    on(MenuId::mnuHelpContents, mnuHelpContents_Click);
    on(MenuId::mnuHelpSearch, mnuHelpSearch_Click);
    on(MenuId::mnuRunAutoRun, mnuRunAutoRun_Click);
    on(MenuId::mnuRunStep, mnuRunStep_Click);
    on(MenuId::mnuRunCont, mnuRunCont_Click);
    on(MenuId::mnuRunInterCmd, mnuRunInterCmd_Click);
    on(MenuId::mnuRunEngrvTxt, mnuRunEngrvTxt_Click);
    on(MenuId::mnuRunFromFirstLine, mnuRunFromFirstLine_Click);
    on(MenuId::mnuRunCheckSyntax, mnuRunCheckSyntax_Click);
    on(MenuId::mnuRetractLastMove, mnuRetractLastMove_Click);
    on(MenuId::mnuCtrlJog, mnuCtrlJog_Click);
    on(MenuId::cmdMoveTool, cmdMoveTool_Click);
    on(MenuId::mnuCtrlInitStrtPos, mnuCtrlInitStrtPos_Click);
    on(MenuId::mnuCtrlSetNewPos, mnuCtrlSetNewPos_Click);
    on(MenuId::mnuCtrlRetToStrt, mnuCtrlRetToStrt_Click);
    on(MenuId::mnuCtrlHomeLmts, mnuCtrlHomeLmts_Click);
    on(MenuId::mnuCtrlRepoFrmLmts, mnuCtrlRepoFrmLmts_Click);
    on(MenuId::mnuCtrlReproLmts, mnuCtrlReproLmts_Click);
    on(MenuId::mnuCtrlDiag, mnuCtrlDiag_Click);
    on(MenuId::mnuToolsBoltHoleCircle, mnuToolsBoltHoleCircle_Click);
    on(MenuId::mnuToolsPocketing, mnuToolsPocketing_Click);
    on(MenuId::mnuToolsSpeedsFeeds, mnuToolsSpeedsFeeds_Click);
    on(MenuId::mnuFindPartEdges, mnuFindPartEdges_Click);
    on(MenuId::mnuCollectPartGeometry, mnuCollectPartGeometry_Click);
    on(MenuId::mnuToolsStrtPos, mnuToolsStrtPos_Click);
    on(MenuId::mnuToolsToolGeom, mnuToolsToolGeom_Click);
    on(MenuId::mnuViewStatusBar, mnuViewStatusBar_Click);
    on(MenuId::mnuViewOrigin, mnuViewOrigin_Click);
    on(MenuId::mnuViewTrackTool, mnuViewTrackTool_Click);
    on(MenuId::mnuViewGrid, mnuViewGrid_Click);
    on(MenuId::mnuViewThinLines, mnuViewThinLines_Click);
    on(MenuId::mnuViewArrows, mnuViewArrows_Click);
    on(MenuId::mnuViewRedrawScrn, mnuViewRedrawScrn_Click);
    on(MenuId::mnuViewRestoreScrn, mnuViewRestoreScrn_Click);
    on(MenuId::mnuOptBlankSize, mnuOptBlankSize_Click);
    on(MenuId::mnuOptMachParam, mnuOptMachParam_Click);
}

// The toolbar is a child of the client area and is not handed to QMainWindow::addToolBar, so its
// place comes from ApplyLayout. Buttons count from 1, and the same index is used for ToolbarTable,
// toolbarActions_ and gMainWin.Toolbar.
void MainWindow::BuildToolbar() {
    toolbar_ = new QToolBar(centralWidget());
    toolbar_->setObjectName("Toolbar1");
    toolbar_->setIconSize(QSize(16, 16));
    toolbar_->setMovable(false);
    // The 25 buttons fit the toolbar's 497 pixels as they were designed.
    toolbar_->setStyleSheet("QToolBar { spacing: 0px; padding: 0px; } QToolButton { padding: 1px; margin: 0px; }");
    Register(ControlId::Toolbar1, toolbar_);
    const auto& table = ToolbarTable();
    for (int i = 1; i <= kToolbarButtons; ++i) {
        if (table[i].style == ToolbarStyle::Separator) {
            // A separator takes up an index too, so that the buttons after it keep their numbers;
            // the later loops skip it by its style.
            toolbarActions_[i] = toolbar_->addSeparator();
            continue;
        }
        QAction* button = toolbar_->addAction(ToolbarPicture(i, false), table[i].toolTip);
        button->setObjectName(QString("Toolbar1.Buttons(%1)").arg(i));
        button->setCheckable(table[i].style == ToolbarStyle::Check);
        toolbarActions_[i] = button;
    }
    // Every button goes through the toolbar's one click handler.
    for (int i = 1; i <= kToolbarButtons; ++i) {
        if (table[i].style == ToolbarStyle::Separator) continue;
        connect(toolbarActions_[i], &QAction::triggered, this, [this, i] {
            Toolbar1_ButtonClick(i);
            Refresh();
        });
    }
    // The check buttons keep the state the logic gives them.
    for (int i : {12, 13})
        connect(toolbarActions_[i], &QAction::toggled, this, [i](bool pressed) {
            // A click on a checkable action emits toggled before triggered, so Value already holds
            // the new state when Toolbar1_ButtonClick runs. The setChecked of a refresh comes
            // through here as well and writes back the state it was given.
            ToolbarButton(i).Value = pressed ? 1 : 0;
        });
    // The mode buttons are drawn above the toolbar's row where they overlap it.
    for (QRadioButton* b : modeButtons_) b->raise();
}

// Creates the controls without placing them; positions and most font sizes come from ApplyLayout.
// Each widget is owned by its Qt parent, and the order of creation is also the stacking order of
// siblings until one is raised.
void MainWindow::BuildControls() {
    QWidget* client = centralWidget();
    client->setAutoFillBackground(true);

    const char* modeNames[] = {"optGraphicsMode", "optMachineMode", "optMachandGraphMode"};
    const char* modeCaptions[] = {"Graphic", "Machine", "Both"};
    const ControlId modeIds[] = {ControlId::optGraphicsMode, ControlId::optMachineMode, ControlId::optMachandGraphMode};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QRadioButton(modeCaptions[i], client);
        b->setObjectName(modeNames[i]);
        // Radio buttons with a common parent exclude each other by default, and Qt then refuses to
        // uncheck the one that is checked. ApplyControls sets each button on its own from two
        // flags and must be able to clear them all.
        b->setAutoExclusive(false);
        // Static, so the lambda can use the table without capturing it and still find it after
        // this method has returned. The order is that of modeNames and modeIds.
        static void (*const clicks[])() = {optGraphicsMode_Click, optMachineMode_Click, optMachandGraphMode_Click};
        // Connected to clicked, which only the user's action emits. With toggled, the setChecked
        // calls in ApplyControls would start the mode commands during a refresh.
        connect(b, &QRadioButton::clicked, this, [this, i] {
            clicks[i]();
            Refresh();
        });
        modeButtons_[i] = b;
        Register(modeIds[i], b);
    }

    const char* counterNames[] = {"lblCounterX", "lblCounterY", "lblCounterZ", "lblCounterA"};
    const char* letterNames[] = {"Label1", "Label2", "Label3", "Label4"};
    const char* letters[] = {"X", "Y", "Z", "A"};
    for (int i = 0; i < 4; ++i) {
        counters_[i] = MakeLabel(client, counterNames[i]);
        counters_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        counters_[i]->setFrameShape(QFrame::Panel);
        counters_[i]->setFrameShadow(QFrame::Sunken);
        // Without this the label would leave the client's background showing, and the black Window
        // colour set below would have no effect.
        counters_[i]->setAutoFillBackground(true);
        QPalette palette = counters_[i]->palette();
        palette.setColor(QPalette::Window, Qt::black);
        palette.setColor(QPalette::WindowText, QColor(0, 230, 0));
        counters_[i]->setPalette(palette);
        letters_[i] = MakeLabel(client, letterNames[i], letters[i]);
        letters_[i]->setAlignment(Qt::AlignCenter);
    }

    workArea_ = new WorkAreaWidget(client);
    Register(ControlId::Picture1, workArea_);
    rulerFrame_ = new ZRulerFrame(client);
    Register(ControlId::Frame3, rulerFrame_);
    // The ruler belongs to its frame; only its address is filed here, so it must not outlive or be
    // replaced apart from the frame.
    Register(ControlId::Picture3, &rulerFrame_->ruler());

    auto* frame1 = new QGroupBox("Current File Info:", client);
    frame1->setObjectName("Frame1");
    Register(ControlId::Frame1, frame1);
    label5_ = MakeLabel(frame1, "Label5", "G-Code File:");
    label6_ = MakeLabel(frame1, "Label6", "Setup File:");
    // The two captions get their size once, here. ApplyLayout sets font sizes for the file names
    // beside them but not for these.
    for (QLabel* caption : {label5_, label6_}) SetFontSize(caption, 8);
    for (auto [id, name] : {std::pair{ControlId::lblGcodeFile, "lblGcodeFile"}, std::pair{ControlId::Label8, "Label8"}}) {
        QLabel* label = MakeLabel(frame1, name);
        label->setWordWrap(true);
        QFont arial("Arial");
        arial.setPointSizeF(8);
        label->setFont(arial);
        // QLabel has no clicked signal, so eventFilter watches for the mouse release that opens
        // the file name's command.
        label->installEventFilter(this);
        Register(id, label);
    }

    auto* frame2 = new QGroupBox("Outputs:", client);
    frame2->setObjectName("Frame2");
    Register(ControlId::Frame2, frame2);
    // The blocker is a window onto a wider strip: Qt clips a child to its parent, so only the
    // buttons of buttonFrame_ that lie within the blocker can be seen or clicked. ApplyLayout
    // scrolls by moving the strip's left edge, and the buttons keep their places on it.
    buttonBlocker_ = new QWidget(frame2);
    buttonBlocker_->setObjectName("buttonblocker");
    buttonFrame_ = new QWidget(buttonBlocker_);
    buttonFrame_->setObjectName("buttonframe");
    for (int i = 0; i < kOutputButtons; ++i) {
        auto* b = new QToolButton(buttonFrame_);
        b->setObjectName(kOutputNames[i]);
        b->setIconSize(QSize(32, 32));
        outputButtons_[i] = b;
        Register(kOutputIds[i], b);
        connect(b, &QToolButton::clicked, this, [this, i] {
            kOutputClicks[i]();
            Refresh();
        });
    }
    outputsScroll_ = new QScrollBar(Qt::Horizontal, frame2);
    outputsScroll_->setObjectName("hscrlOutputs");
    outputsScroll_->setRange(0, 2);
    outputsScroll_->setPageStep(1);
    outputsScroll_->installEventFilter(this);
    connect(outputsScroll_, &QScrollBar::valueChanged, this, [this](int position) {
        // ApplyLayout sets the bar's value from the layout, and that emits valueChanged too.
        // Without this guard the program's own value would be handled like a scroll by the user,
        // in the middle of a refresh.
        if (refreshing_) return;
        hscrlOutputs_Change(static_cast<int16_t>(position));
    });
    Register(ControlId::hscrlOutputs, outputsScroll_);

    editor_ = new ProgramEditorView(client);
    // Holds until ApplyTexts finds a CncDispFontSize above zero.
    editor_->SetFontSize(10);
    // The running line is shown with the read-out, at the window's pace.
    editor_->OnLineWindowPending([this] { ScheduleRefresh(); });
    Register(ControlId::CncDisp, editor_);
    auto* fullScreenEdit = new QToolButton(client);
    fullScreenEdit->setObjectName("cmdFullScreenEdit");
    fullScreenEdit->setIcon(FullScreenEditPicture());
    fullScreenEdit->setToolTip("Toggle Full-Screen Edit Mode");
    connect(fullScreenEdit, &QToolButton::clicked, this, [this] {
        cmdFullScreenEdit_Click();
        Refresh();
    });
    Register(ControlId::cmdFullScreenEdit, fullScreenEdit);

    for (int c = 0; c < kStatusColumns; ++c) {
        captionRow_[c] = MakeLabel(client, kCaptionNames[c], kCaptions[c]);
        captionRow_[c]->setAlignment(Qt::AlignCenter);
        valueRow_[c] = MakeLabel(client, kValueNames[c]);
        valueRow_[c]->setAlignment(Qt::AlignCenter);
        valueRow_[c]->setFrameShape(QFrame::Panel);
        valueRow_[c]->setFrameShadow(QFrame::Sunken);
        Register(kCaptionIds[c], captionRow_[c]);
        Register(kValueIds[c], valueRow_[c]);
    }

    // A child of the client area, not of the status bar, so ApplyControls places it in client
    // coordinates. The status bar is made later and would cover it, which is why BuildStatusBar
    // raises it.
    auto* progress = new QProgressBar(client);
    progress->setObjectName("ProgressBar1");
    progress->setTextVisible(false);
    Register(ControlId::ProgressBar1, progress);
}

void MainWindow::BuildStatusBar() {
    // sbStatusBar lies inside the client area along its bottom edge.
    auto* bar = new QFrame(centralWidget());
    bar->setObjectName("sbStatusBar");
    bar->setFrameShape(QFrame::StyledPanel);
    Register(ControlId::sbStatusBar, bar);
    // Panels count from 1, like the keys of the panel maps in gDisplay. Panels 1 and 2 show text
    // from the left; 3 and 4 show centred pictures.
    for (int panel = 1; panel <= 4; ++panel) {
        panels_[panel] = MakeLabel(bar, ("Panel" + std::to_string(panel)).c_str());
        panels_[panel]->setFrameShape(QFrame::Panel);
        panels_[panel]->setFrameShadow(QFrame::Sunken);
        panels_[panel]->setAlignment(panel > 2 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    }
    // The progress bar lies over the status bar.
    control(ControlId::ProgressBar1)->raise();
}

// A change of the window's own state shows at once, while DisplayChanged only books a refresh, so
// many read-out changes in quick succession cost one repaint.
void MainWindow::MainWindowChanged() { Refresh(); }
void MainWindow::DisplayChanged() { ScheduleRefresh(); }

// From a wait that lets no window events run: the window catches up with
// the core at once and repaints the status bar and the status row, which
// repaint() does without the event loop (no click, key or timer is taken).
void MainWindow::PaintNow() {
    // When a refresh is already under way this only marks another pass, and the repaints below
    // then draw what the widgets have been given so far.
    Refresh();
    control(ControlId::sbStatusBar)->repaint();
    for (QLabel* value : valueRow_)
        if (value) value->repaint();
}

// Books one refresh, no sooner than kFrameMs after the last one ended. Were the frame 40 ms and 15
// ms had gone by, the timer would be set to 25 ms; after 60 ms the wait is 0. Requests that come
// while the timer runs are merged into it, since Refresh reads the records only when it fires.
void MainWindow::ScheduleRefresh() {
    if (refreshTimer_->isActive()) return;
    // Before the first refresh the clock has not been started; a whole frame then counts as passed
    // and the wait is 0. Even so the refresh comes from the event loop, not from within this call.
    const qint64 since = sinceRefresh_.isValid() ? sinceRefresh_.elapsed() : kFrameMs;
    refreshTimer_->start(static_cast<int>(std::max<qint64>(0, kFrameMs - since)));
}

// Tells whether a booked refresh is still waiting. A direct Refresh stops the timer and so clears
// this as well.
bool MainWindow::RefreshPending() const { return refreshTimer_->isActive(); }

// Loads each picture file once and keeps it by path. A file that cannot be read is kept as a null
// pixmap and not tried again, so callers test isNull; a file replaced on disk goes on showing its
// first picture.
const QPixmap& MainWindow::Picture(const std::string& path) {
    auto it = pictures_.find(path);
    if (it == pictures_.end()) it = pictures_.emplace(path, QPixmap(Q(path))).first;
    return it->second;
}

// Brings the widgets up to date. The steps can cause Qt events that reach this method again, for
// example a setGeometry that resizes the client area. The inner call sets refreshAgain_ and
// returns, and the outer loop makes another pass, so the steps are not nested. The loop ends only
// when a pass raises no new request, which relies on each step leaving alone what shown_ says is
// already in place.
void MainWindow::Refresh() {
    if (refreshing_) {
        refreshAgain_ = true;
        return;
    }
    refreshing_ = true;
    // This refresh covers whatever the waiting one was booked for.
    refreshTimer_->stop();
    do {
        refreshAgain_ = false;
        if (!shown_.valid || shown_.caption != gMainWin.Caption) {
            shown_.caption = gMainWin.Caption;
            setWindowTitle(Q(gMainWin.Caption));
        }
        ApplyMenusAndToolbar();
        ApplyTexts();
        ApplyLayout();
        ApplyControls();
        ApplyPlacement();
        editor_->ApplyLineWindow();
        // Set after a whole pass, so that the first pass applies each item even where shown_
        // happens to equal the record.
        shown_.valid = true;
    } while (refreshAgain_);
    refreshing_ = false;
    // Counted from the end of the work, so a slow refresh still leaves the event loop a full frame
    // before the next booked one.
    sinceRefresh_.start();
    // A running timer is left alone: starting it again at each refresh would put off its next
    // tick, and with frequent refreshes it might not tick at all. It also means that a new
    // Timer1Interval takes effect at the next start.
    if (gMainWin.Timer1Enabled != 0 && !timer1_->isActive()) timer1_->start(gMainWin.Timer1Interval);
    if (gMainWin.Timer1Enabled == 0 && timer1_->isActive()) timer1_->stop();
    if (gMainWin.HpglConverter > 0 && !converterWatch_->isActive()) converterWatch_->start(kConverterWatchMs);
    if (gMainWin.HpglConverter <= 0 && converterWatch_->isActive()) converterWatch_->stop();
    if (gMainWin.tmrEditZoomEnabled) {
        // The work area's mouse handlers rest for one interval after the
        // edit mode ends.
        QTimer::singleShot(150, this, [] { gMainWin.tmrEditZoomEnabled = 0; });
    }
}

void MainWindow::ApplyMenusAndToolbar() {
    for (int i = 0; i < kMenuCount; ++i) {
        const MenuItemState& m = gMainWin.Menus[i];
        // A greyed menu greys its items too: Qt would still run an item's
        // shortcut, and a locked window must start nothing.
        const MenuDesign& design = MenuTable()[i];
        // An item needs both its own flag and that of its menu. With Save enabled but its menu
        // greyed, the result is false and the shortcut is dead as well. A menu of the bar depends
        // on its own flag alone.
        const bool inEnabledMenu = design.parent == design.id || gMainWin.Menus[static_cast<int>(design.parent)].Enabled;
        // The menu's flag is remembered beside the item's record because greying a menu changes
        // nothing in the records of its items; comparing those alone would skip them.
        if (shown_.valid && shown_.menus[i] == m && shown_.inEnabledMenu[i] == inEnabledMenu) continue;
        shown_.menus[i] = m;
        shown_.inEnabledMenu[i] = inEnabledMenu;
        QAction* a = actions_[i];
        // A separator keeps its empty text, as some styles would draw a caption on it.
        if (design.caption != std::string("-")) a->setText(Q(m.Caption));
        a->setEnabled(m.Enabled && inEnabledMenu);
        a->setChecked(m.Checked);
        a->setVisible(m.Visible);
        // The tick of "Check Synta&x" is the run panel's.
        if (static_cast<MenuId>(i) == MenuId::mnuRunCheckSyntax) shown_.checkSyntax = -2;
    }
    // The loop above may just have set this tick from the menu record. The -2 it leaves in shown_
    // stands for "unknown" and makes this test fail to match, so the run panel's value is put back
    // in the same pass.
    if (shown_.checkSyntax != gDisplay.mnuRunCheckSyntax) {
        shown_.checkSyntax = gDisplay.mnuRunCheckSyntax;
        action(MenuId::mnuRunCheckSyntax)->setChecked(gDisplay.mnuRunCheckSyntax);
    }
    if (!shown_.valid || shown_.toolbarEnabled != gMainWin.ToolbarEnabled) {
        shown_.toolbarEnabled = gMainWin.ToolbarEnabled;
        toolbar_->setEnabled(gMainWin.ToolbarEnabled);
    }
    // Enabled and Value are compared as one record, while the tool tip is compared apart from it,
    // so a tip that changes alone is still shown.
    for (int i = 1; i <= kToolbarButtons; ++i) {
        if (ToolbarTable()[i].style == ToolbarStyle::Separator) continue;
        QAction* b = toolbarActions_[i];
        const ToolbarButtonState& state = gMainWin.Toolbar[i];
        if (!shown_.valid || !(shown_.toolbar[i] == state)) {
            shown_.toolbar[i] = state;
            b->setEnabled(state.Enabled);
            b->setChecked(state.Value != 0);
        }
        std::string tip = ToolbarToolTip(i);
        if (!shown_.valid || shown_.toolTips[i] != tip) {
            b->setToolTip(Q(tip));
            shown_.toolTips[i] = std::move(tip);
        }
    }
    const int running = RunShownAsRunning() ? 1 : 0;
    // BuildToolbar gives button 15 its not-running picture. The icon is exchanged only when the
    // running state flips, not at each refresh.
    if (shown_.runPicture != running) {
        shown_.runPicture = running;
        toolbarActions_[15]->setIcon(ToolbarPicture(15, running != 0));
    }
}

void MainWindow::ApplyControls() {
    for (int i = 0; i < kControlCount; ++i) {
        QWidget* w = controls_[i];
        // Some ids have no widget of their own, such as Image1 and imgOrigin, which are shown
        // through the work area's canvas below.
        if (!w) continue;
        const ControlState& c = gMainWin.Controls[i];
        if (shown_.valid && shown_.controls[i] == c) continue;
        shown_.controls[i] = c;
        w->setEnabled(c.Enabled);
        w->setVisible(c.Visible);
    }
    // The pictures inside the work area and the ruler are its own; Image2
    // and the Z and A counters follow the machine type.
    QtCanvas& picture = workArea_->canvas();
    picture.ShowImage(kImage1, Control(ControlId::Image1).Visible != 0);
    picture.ShowImage(kImgOrigin, Control(ControlId::imgOrigin).Visible != 0);
    rulerFrame_->ruler().canvas().ShowImage(kImage2, gDisplay.Image2Visible != 0);
    // Mode and icon are compared together, because a custom pointer can change its icon while the
    // mode stays vbCustom.
    if (shown_.cursorMode != gDisplay.Picture1MousePointer || shown_.cursorIcon != gDisplay.Picture1MouseIcon) {
        shown_.cursorMode = gDisplay.Picture1MousePointer;
        shown_.cursorIcon = gDisplay.Picture1MouseIcon;
        if (gDisplay.Picture1MousePointer == vbCustom) {
            const QPixmap& icon = Picture(gDisplay.Picture1MouseIcon);
            // An unreadable icon leaves the pointer as it was. The new values are already in
            // shown_, so the icon is not tried again until mode or name changes.
            if (!icon.isNull()) workArea_->setCursor(QCursor(icon));
        } else {
            workArea_->unsetCursor();
        }
    }
    for (int axis : {2, 3}) {
        counters_[axis]->setEnabled(gDisplay.ZAndACountersEnabled);
        letters_[axis]->setEnabled(gDisplay.ZAndACountersEnabled);
    }
    // Two flags give the three modes: machine alone checks the second button, graphics alone the
    // first, both together the third. With neither set no button is checked.
    const bool machine = gDisplay.MachineMode != 0, graphics = gDisplay.GraphicsMode != 0;
    modeButtons_[0]->setChecked(!machine && graphics);
    modeButtons_[1]->setChecked(machine && !graphics);
    modeButtons_[2]->setChecked(machine && graphics);
    // The run's progress bar is the run panel's.
    const DisplayState::ProgressBar& bar = gDisplay.ProgressBar1;
    // This bar also has a record in gMainWin.Controls, applied by the loop above; coming later,
    // the visibility from gDisplay wins. The range is set before the value because QProgressBar
    // ignores a value outside its range, and a Max below Min is raised to Min.
    auto* progress = static_cast<QProgressBar*>(control(ControlId::ProgressBar1));
    progress->setRange(bar.Min, std::max(bar.Min, bar.Max));
    progress->setValue(bar.Value);
    progress->setVisible(bar.Visible != 0);
    const MainLayout& l = gMainWin.Layout;
    // Placed here and not in ApplyLayout because AtPanel2End can change while the layout stays the
    // same, and ApplyLayout would then return early.
    Place(progress, bar.AtPanel2End != 0 ? l.ProgressBarRunLeft : kProgressBarLeft, l.ProgressBarTop,
          kProgressBarWidth, l.ProgressBarHeight);
    // Comes after the texts, layout and controls, so that a window which now appears already shows
    // the current state.
    setVisible(gMainWin.Visible);
}

namespace {

// Sets a label's text when it differs from what the label was last given
// (`all`: whatever it was given).
void ShowText(bool all, QLabel* label, std::string& shown, const std::string& text, bool toolTip = false) {
    if (!all && shown == text) return;
    shown = text;
    label->setText(Q(text));
    // The tool tip gives the file name in full where the label is too small for it.
    if (toolTip) label->setToolTip(Q(text));
}

}  // namespace

// ShowReadout runs before any text is read, so whatever it changes in gDisplay is shown in this
// same pass. The labels are then filled by position: counters in the order X, Y, Z, A and values
// in the order of the status columns.
void MainWindow::ApplyTexts() {
    ShowReadout();
    const bool all = !shown_.valid;
    const DisplayState& d = gDisplay;
    const std::string* counters[] = {&d.lblCounterX, &d.lblCounterY, &d.lblCounterZ, &d.lblCounterA};
    for (int i = 0; i < 4; ++i) ShowText(all, counters_[i], shown_.counters[i], *counters[i]);
    const std::string* values[] = {&d.lblLineStat, &d.lblModeStat, &d.lblMoveStat,     &d.lblPlaneStat,
                                   &d.lblUnitStat, &d.lblRpmStat,  &d.lblFeedRateStat, &d.lblLoopStat};
    for (int c = 0; c < kStatusColumns; ++c) ShowText(all, valueRow_[c], shown_.values[c], *values[c]);
    // Stands in for a panel that has no entry in the map, which then shows empty. Being a const
    // string like the map's values, it lets `file` below refer to either without a copy.
    static const std::string kNone;
    for (int panel = 1; panel <= 2; ++panel) {
        const auto it = d.sbStatusBarPanels.find(static_cast<int16_t>(panel));
        ShowText(all, panels_[panel], shown_.panels[panel], it == d.sbStatusBarPanels.end() ? kNone : it->second);
    }
    for (int panel = 3; panel <= 4; ++panel) {
        const auto it = d.sbStatusBarPictures.find(static_cast<int16_t>(panel));
        const std::string& file = it == d.sbStatusBarPictures.end() ? kNone : it->second;
        // For panels 3 and 4 shown_.panels holds the name of the picture file, not a text.
        if (shown_.valid && shown_.panels[panel] == file) continue;
        shown_.panels[panel] = file;
        // QIcon scales a large picture down to 16 by 16 but does not enlarge a small one. An empty
        // name clears the panel.
        panels_[panel]->setPixmap(file.empty() ? QPixmap() : QIcon(Picture(file)).pixmap(16, 16));
    }
    ShowText(all, static_cast<QLabel*>(control(ControlId::lblGcodeFile)), shown_.gcodeFile, gMainWin.lblGcodeFile, true);
    ShowText(all, static_cast<QLabel*>(control(ControlId::Label8)), shown_.label8, gMainWin.Label8, true);
    if (gMainWin.CncDispFontSize > 0) editor_->SetFontSize(gMainWin.CncDispFontSize);
}

// Places the widgets from gMainWin.Layout. The constants and most boxes are in pixels; the fields
// passed through twX or twY are in twips. At 15 twips to the pixel, a width of 1500 becomes 100. A
// field moved from one kind to the other must gain or lose that conversion here.
void MainWindow::ApplyLayout() {
    const MainLayout& l = gMainWin.Layout;
    const double tpx = gMainWin.Screen.TwipsPerPixelX, tpy = gMainWin.Screen.TwipsPerPixelY;
    const auto twX = [tpx](float twips) { return static_cast<float>(twips / tpx); };
    const auto twY = [tpy](float twips) { return static_cast<float>(twips / tpy); };
    QWidget* client = centralWidget();
    const int w = client->width(), h = client->height();
    // The client's size is compared as well as the layout, because the status bar below is
    // stretched from w and h and must follow a resize that leaves the layout equal.
    if (shown_.valid && shown_.layout == l && shown_.clientWidth == w && shown_.clientHeight == h) return;
    shown_.layout = l;
    shown_.clientWidth = w;
    shown_.clientHeight = h;

    Place(toolbar_, kToolbarLeft, kToolbarTop, kToolbarWidth, kToolbarHeight);
    for (int i = 0; i < 3; ++i) Place(modeButtons_[i], l.ModeButtonLeft[i], kModeButtonTop, kModeButtonWidth[i], kModeButtonHeight);
    for (int i = 0; i < 4; ++i) {
        Place(counters_[i], l.Counter[i].Left, l.Counter[i].Top, l.Counter[i].Width, l.Counter[i].Height);
        SetFontSize(counters_[i], l.Counter[i].FontSize);
        Place(letters_[i], l.Letter[i].Left, l.Letter[i].Top, l.Letter[i].Width, l.Letter[i].Height);
        SetFontSize(letters_[i], l.Letter[i].FontSize);
    }
    Place(control(ControlId::Frame1), l.Frame1.Left, l.Frame1.Top, l.Frame1.Width, l.Frame1.Height);
    Place(label5_, kLabel5Left, kLabel5Top, kGcodeFileLeft - kLabel5Left, 17);
    Place(label6_, kLabel6Left, kLabel6Top, kLabel8Left - kLabel6Left, 17);
    for (auto [id, box] : {std::pair{ControlId::lblGcodeFile, &l.lblGcodeFile}, std::pair{ControlId::Label8, &l.Label8}}) {
        QWidget* label = control(id);
        Place(label, twX(box->Left), twY(box->Top), twX(box->Width), twY(box->Height));
        SetFontSize(label, box->FontSize);
    }
    // Each value starts clear of its caption, however wide this system's
    // font draws the caption; its right edge stays where the layout put it.
    for (auto [caption, id] : {std::pair{label5_, ControlId::lblGcodeFile}, std::pair{label6_, ControlId::Label8}}) {
        WidenToText(caption);
        QWidget* value = control(id);
        const int clear = caption->x() + caption->sizeHint().width() + kCaptionGap;
        if (value->x() < clear) {
            // QRect::right() is x + width - 1, hence the + 1. With a caption at 8 that needs 70
            // pixels, clear is 8 + 70 + 4 = 82; a value at 75 with width 200 ends at 275 and
            // becomes 193 wide from 82. If the caption reaches past that end, the width is 0.
            const int right = value->geometry().right() + 1;
            value->setGeometry(clear, value->y(), std::max(right - clear, 0), value->height());
        }
    }
    Place(control(ControlId::Frame2), l.Frame2.Left, l.Frame2.Top, l.Frame2.Width, l.Frame2.Height);
    Place(buttonBlocker_, kButtonBlockerLeft, kButtonBlockerTop, twX(l.buttonblockerWidth), kButtonBlockerHeight);
    Place(buttonFrame_, twX(l.buttonframeLeft), 0, kButtonFrameWidth, kOutputButtonHeight);
    for (int i = 0; i < kOutputButtons; ++i)
        Place(outputButtons_[i], i * kOutputButtonPitch, 0, kOutputButtonWidth, kOutputButtonHeight);
    Place(outputsScroll_, kOutputsScrollLeft, kOutputsScrollTop, twX(l.hscrlOutputsWidth), kOutputsScrollHeight);
    outputsScroll_->setValue(l.hscrlOutputsValue);
    Place(control(ControlId::Frame3), l.Frame3.Left, l.Frame3.Top, l.Frame3.Width, l.Frame3.Height);
    Place(control(ControlId::Picture3), kPicture3Left, kPicture3Top, kPicture3Width, twY(l.Picture3Height));
    Place(control(ControlId::Picture1), l.Picture1.Left, l.Picture1.Top, l.Picture1.Width, l.Picture1.Height);
    // The work area's geometry is worked out from the pictures' sizes, maybe
    // before the window is first shown.
    workArea_->SyncSize();
    // The ruler was resized by the Place call for Picture3 above; like the work area, it takes
    // over its new size only after that.
    rulerFrame_->ruler().SyncSize();
    Place(editor_, l.CncDisp.Left, l.CncDisp.Top, l.CncDisp.Width, l.CncDisp.Height);
    Place(control(ControlId::cmdFullScreenEdit), l.cmdFullScreenEdit.Left, l.cmdFullScreenEdit.Top,
          l.cmdFullScreenEdit.Width, l.cmdFullScreenEdit.Height);
    for (int c = 0; c < kStatusColumns; ++c) {
        const LabelBox& caption = l.Caption[c];
        const LabelBox& value = l.Value[c];
        Place(captionRow_[c], caption.Left, caption.Top, caption.Width, caption.Height);
        SetFontSize(captionRow_[c], caption.FontSize);
        Place(valueRow_[c], value.Left, value.Top, value.Width, value.Height);
        SetFontSize(valueRow_[c], value.FontSize);
    }
    // The status bar fills the bottom 18 pixels.
    QWidget* bar = control(ControlId::sbStatusBar);
    // The top is measured up from the client's bottom edge: a client 500 pixels high puts the bar
    // at 482.
    bar->setGeometry(0, h - static_cast<int>(kStatusBarHeight), w, static_cast<int>(kStatusBarHeight));
    for (int panel = 1; panel <= 4; ++panel)
        Place(panels_[panel], l.StatusPanel[panel].Left, 0, l.StatusPanel[panel].Width, kStatusBarHeight);
}

void MainWindow::ApplyPlacement() {
    // The serial marks a placement asked for by the program. Without this test each refresh would
    // set the geometry anew, so code that wants the window moved must change PlacementSerial as
    // well as Placement.
    if (appliedPlacement_ == gMainWin.PlacementSerial) return;
    appliedPlacement_ = gMainWin.PlacementSerial;
    const WindowPlacement& p = gMainWin.Placement;
    const ScreenMetrics& s = gMainWin.Screen;
    const QRect normal(Px(p.Left / s.TwipsPerPixelX), Px(p.Top / s.TwipsPerPixelY), Px(p.Width / s.TwipsPerPixelX),
                       Px(p.Height / s.TwipsPerPixelY));
    setGeometry(normal);
    // Maximising comes after setGeometry, so the window has the normal rectangle to return to when
    // it is restored. Other values of WindowState leave the window's state as it is.
    if (p.WindowState == vbMaximized) setWindowState(windowState() | Qt::WindowMaximized);
    if (!isVisible()) {
        // Before the window is first shown its client area gets no resize
        // event: the load step lays the work area out for this size.
        layout()->activate();
        // The activate() call has just made the main window's layout size the client area, so
        // these are the sizes for the new placement and not those from before it.
        gMainWin.ScaleWidth = centralWidget()->width();
        gMainWin.ScaleHeight = centralWidget()->height();
    }
}

void MainWindow::RecordPlacement() {
    // During a refresh the move comes from the program itself, and reading it back would lose
    // precision: 1507 twips at 15 per pixel are placed at 100 pixels and would return as 1500.
    // Before the first placement is applied, the window's default geometry would overwrite the one
    // still waiting in gMainWin.
    if (refreshing_ || appliedPlacement_ < 0) return;
    const ScreenMetrics& s = gMainWin.Screen;
    // A maximised or minimised window records the rectangle it will return to, not the one it
    // fills now. If Qt has no valid one, the last recorded values stay.
    const QRect normal = isMaximized() || isMinimized() ? normalGeometry() : geometry();
    if (normal.isValid()) {
        gMainWin.Placement.Left = static_cast<float>(normal.x() * s.TwipsPerPixelX);
        gMainWin.Placement.Top = static_cast<float>(normal.y() * s.TwipsPerPixelY);
        gMainWin.Placement.Width = static_cast<float>(normal.width() * s.TwipsPerPixelX);
        gMainWin.Placement.Height = static_cast<float>(normal.height() * s.TwipsPerPixelY);
    }
    // Minimised is tested first, because a maximised window that has been minimised can carry both
    // states.
    gMainWin.Placement.WindowState = isMinimized() ? vbMinimized : isMaximized() ? vbMaximized : vbNormal;
}

// The new client size is stored before Form_Resize is called, so that it finds the current figures
// in gMainWin.
void MainWindow::ClientResized() {
    gMainWin.ScaleWidth = centralWidget()->width();
    gMainWin.ScaleHeight = centralWidget()->height();
    RecordPlacement();
    Form_Resize();
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    RecordPlacement();
}

// Only the placement is recorded here. The layout work waits for the client area's own resize
// event, caught in eventFilter, since only then does the client have its new size.
void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    RecordPlacement();
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        RecordPlacement();
        // A change of state, such as minimising, need not bring a resize of the client area, so
        // the resize step is called for it directly.
        Form_Resize();
    }
}

// Watches the client area, the two file name labels and the outputs' scroll bar. It only observes:
// each event goes on to its widget through the base class.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == centralWidget()) {
        if (event->type() == QEvent::Resize) ClientResized();
        // A press on the window's own surface, not on a control.
        if (event->type() == QEvent::MouseButtonPress) Form_MouseDown();
    }
    // A click on a file name: pressed and released over the label.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        auto* label = qobject_cast<QWidget*>(watched);
        // Qt sends the release to the widget that took the press, even when the pointer has left
        // it. Testing the position, which is relative to the watched widget, lets the user cancel
        // a click by dragging off the label.
        const bool over = label && label->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (over && watched == control(ControlId::Label8)) {
            Label8_Click();
            Refresh();
        } else if (over && watched == control(ControlId::lblGcodeFile)) {
            lblGcodeFile_Click();
            Refresh();
        }
    }
    // Hands the keyboard back to the program editor when the scroll bar takes the focus, unless
    // the editor is disabled. The zero timer waits until Qt has finished the present focus change;
    // moving the focus from inside its event would interfere with it.
    if (watched == outputsScroll_ && event->type() == QEvent::FocusIn && gMainWin.Controls[int(ControlId::CncDisp)].Enabled)
        QTimer::singleShot(0, editor_, [this] { editor_->setFocus(); });
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The window never goes by itself: the exit sequence asks its questions
    // and, when it completes, the program ends once its loops have returned.
    event->ignore();
    Form_QueryUnload();
    Refresh();
}

void MainWindow::SetFocusToEditor() { editor_->setFocus(); }

// Here a form counts as loaded while it is a visible top-level window with an object name. The
// main window is in the list too, as frmMain, and unnamed popups are left out.
std::vector<std::string> MainWindow::LoadedForms() {
    std::vector<std::string> names;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !w->objectName().isEmpty()) names.push_back(w->objectName().toStdString());
    return names;
}

// The argument is not used. The main window is passed over, since its closeEvent would start the
// exit sequence, and so are open menus, which Qt also lists as top-level widgets. Each window gets
// an ordinary close event.
void MainWindow::UnloadAllForms(const std::string&) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && !w->inherits("QMenu")) w->close();
}

// Hides the window, because close() would end up in closeEvent, which refuses it. The waiting
// refresh is stopped first: it would set the visibility from gMainWin.Visible again.
void MainWindow::UnloadMainWindow() {
    refreshTimer_->stop();
    hide();
}

// The spindle links show their speed watches in the frame's caption from
// loops that let no window events run: the frame repaints at once.
void MainWindow::OutputFrameChanged() {
    auto* frame = static_cast<QGroupBox*>(controls_[static_cast<size_t>(ControlId::Frame2)]);
    // The frame is not registered until BuildControls has made it; a caption reported earlier is
    // dropped.
    if (!frame) return;
    frame->setTitle(Q(gDrives.OutputsFrameCaption));
    frame->repaint();
}

// Refresh does not touch these pictures and tips, and BuildControls sets neither, so they change
// only when this is called.
void MainWindow::OutputStatesChanged() {
    for (int i = 0; i < kOutputButtons; ++i) {
        // A picture that cannot be read leaves the one shown before; the tool
        // tip still says the new state.
        const QPixmap& picture = Picture(OutputButtonPicture(i));
        if (!picture.isNull()) outputButtons_[i]->setIcon(QIcon(picture));
        outputButtons_[i]->setToolTip(Q(OutputButtonToolTip(i)));
    }
}

}  // namespace qv
