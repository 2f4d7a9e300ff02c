#pragma once
// Program-wide state of the main window: its flags, the state of its menus,
// toolbar and controls as the logic reads and sets it, its caption, placement
// and layout, and its small windows (splash, terms, anti-virus notice, About).
// The view (app/mainwin/view.h) shows it again on MainWindowChanged. The
// run panel's texts (status bar, read-out, modal labels, the machine
// indications, the operating mode) are kept in gDisplay.
#include <array>
#include <cstdint>
#include <string>

#include "app/display/layout.h"
#include "app/mainwin/controls.h"
#include "app/mainwin/menus.h"
#include "app/mainwin/toolbar.h"

namespace qv {

// frmSplash.
struct SplashForm {
    int16_t Loaded = 0;                    // Boolean: shown from the start until the load step unloads it
    std::string lblVersion;
    std::string lblLoading = "Loading";
    float lblLoadingFontSize = 0;          // 0: the design font
    int16_t TickCount = 0;                 // the "Loading" animation's counter
    int16_t tmrLoadTimerEnabled = 0;       // Boolean
    int32_t tmrLoadTimerInterval = 0;      // ms
    float Left = 0, Top = 0;               // twips, as the view placed it
};

// frmTermsConditions ("Dialog Caption").
struct TermsForm {
    std::string txtMessage = "Tessavon Terms And Conditions";
    int16_t chkAgree = 0;                  // Boolean
    int16_t cmdOKEnabled = 0;              // Boolean
};

// frmAntiVirus (" Anti-Virus Software Detected!").
struct AntiVirusForm {
    int16_t chkAntiVirusMsg = 0;           // Boolean
    int16_t OkDone = 0;                    // Boolean: cmdOK_Click has run once
    float Left = 0, Top = 0;               // twips
};

// frmAbout ("Application Information").
struct AboutForm {
    std::string lblVersion;
    std::string lblVXKENRev;
};

// frmFindReplace (" Find/Replace"), modeless.
struct FindReplaceForm {
    int16_t Loaded = 0;                    // Boolean
    std::string txtFindWhat, txtReplaceWith;
    int16_t chkWholeWord = 0;              // Boolean
    int16_t chkReplace = 0;                // Boolean: "Allow Replace"
    // Label2, txtReplaceWith, cmdReplace and cmdReplaceAll follow "Allow Replace".
    int16_t ReplaceControlsEnabled = 0;    // Boolean
};

struct MainWinState {
    // True from the start of an exit (menu Exit or window unload) until the
    // exit is cancelled or the unload ends.
    int16_t ExitInProgress = 0;  // Boolean
    // Set when the program is to end. Library code never ends the process;
    // every loop honours this flag and the program returns from its event loop.
    bool QuitRequested = false;
    // Set by the error routine when the operator chose to end the program
    // (QuitRequested is set with it); the windows are unloaded by
    // CarryOutShutDown once the outermost loop has returned.
    bool ShutDownRequested = false;
    // The system asked the program to end (a termination or hang-up signal):
    // nothing is asked (no box opens), and the end comes once the loops have
    // returned.
    bool SignalEndRequested = false;
    // The exit cancel flag: the operator cancelled the exit at a question.
    int16_t ExitCancelled = 0;   // Boolean
    // Exit was asked while a run or a special operation held the window: it
    // was stopped, and the exit goes on once its loops have unwound.
    int16_t ExitPending = 0;     // Boolean

    // The load step runs (MainFormLoading), and from the placement restore
    // until the start position is taken (StartupInProgress).
    int16_t MainFormLoading = 0;     // Boolean
    int16_t StartupInProgress = 0;   // Boolean
    // 1 once UnloadAllForms has run.
    int16_t FormsUnloaded = 0;
    // The idle follow-up's last counter fields (reply fields 0..4).
    int32_t LastCounterFields[5] = {};
    // When the idle follow-up's reads began to go unanswered (monotonic
    // seconds), or -1 while the board answers.
    double IdleSilentSince = -1;
    // The board's answers counted at the follow-up's last read
    // (AnswersReceived): more since then end its silence.
    int64_t IdleAnswersHeard = 0;
    // Operating-system tag (line 1 of os.dat), "" when it was not found.
    std::string OSVersion;
    // A part program is being loaded: the control lock, the output buttons
    // and the speed-limit sending leave their work while it is set.
    int16_t LoadingFile = 0;         // Boolean
    // Machine commands that own the machine now (MachineCommandLock): the
    // control lock stays on until the last of them has ended.
    int32_t MachineCommandLocks = 0;
    // The program's command line: its arguments joined by single blanks.
    std::string CommandLine;

    // The window.
    std::string Caption;
    int16_t Visible = 0;             // Boolean
    // "USER" / "CANCEL" left by the run-from-line dialog.
    std::string Tag;
    // With "USER": the line before the one chosen. The run takes it as its
    // CurLine only once it really starts, so that a run refused on its way
    // (a question, its working copy, the board's position) leaves the
    // stopped run's place to Continue.
    int32_t ChosenLine = 0;
    WindowPlacement Placement;       // twips; the normal geometry while maximised
    // Counts the placements the logic sets; the view moves the window only
    // when it changes, so the operator's own moves are never undone.
    int32_t PlacementSerial = 0;
    ScreenMetrics Screen;
    // The client area (pixels) and its layout.
    double ScaleWidth = 689, ScaleHeight = 497;
    MainLayout Layout;

    // Menus, toolbar and controls.
    std::array<MenuItemState, kMenuCount> Menus = DesignMenus();
    int16_t ToolbarEnabled = -1;     // Boolean: Toolbar1 as a whole
    // Buttons 1..25; element 0 is unused.
    std::array<ToolbarButtonState, kToolbarButtons + 1> Toolbar = DesignToolbar();
    std::array<ControlState, kControlCount> Controls = DesignControls();
    // The file-name labels of the frame "Current File Info:" (each label's
    // tool tip is its caption).
    std::string lblGcodeFile, Label8;
    // The editor's font size; 0 keeps the design font.
    float CncDispFontSize = 0;
    // Flags of the file dialog dlgCommonDialog (4 hides the read-only box).
    int32_t dlgCommonDialogFlags = 0;
    // The printer's font size, set when a printer is installed.
    float PrinterFontSize = 0;
    // Timer1, the 500 ms idle follow-up; tmrEditZoom, 150 ms one-shot.
    int16_t Timer1Enabled = 0;       // Boolean
    int32_t Timer1Interval = 500;
    int16_t tmrEditZoomEnabled = 0;  // Boolean

    SplashForm Splash;
    TermsForm Terms;
    AntiVirusForm AntiVirus;
    AboutForm About;

    // File name and initial folder of the common file dialog dlgCommonDialog.
    std::string dlgCommonDialogFileName, dlgCommonDialogInitDir;
    // The HP-GL converter started last (its starter's id), 0 for none or
    // once its end was told; the plot it converts and the drawing it makes.
    int32_t HpglConverter = 0;
    std::string HpglPlot, HpglDrawing;
    // Path of the last file load2 read; folder of the last file opened.
    std::string LastCncFile, CncFolder;
    // The meta-command reader has asked its tool question for this program.
    int16_t ToolMetaAsked = 0;           // Boolean
    // The recent-files list: slots 1..9, 1 the newest, "" a free slot
    // (element 0 is unused).
    std::array<std::string, 10> MruPaths;
    // The last search text and replacement of Find/Replace (memory only).
    std::string FindWhatText, ReplaceWithText;
    FindReplaceForm FindReplace;
    // Pending text of the "Restore Graphics ?" question; a load that met
    // meta-command lines sets "Screen Settings have changed.".
    std::string ScreenChangeText;
};

extern MainWinState gMainWin;

// Shorthands for one menu item, toolbar button or control of gMainWin.
MenuItemState& Menu(MenuId id);
ToolbarButtonState& ToolbarButton(int index);
ControlState& Control(ControlId id);

// CNC edit mode is on. The check of View > "CNC Edit Mode" is the one place
// the mode is kept: the layout, the control lock, the editor's events and
// the run button all read it here.
bool EditModeOn();
// What starts or steps a run, which edit mode greys for as long as it is on,
// whatever ends a command meanwhile: the Run menu's Auto Run, Continue, Step
// and Retract Last Move, and the toolbar's Start, Pause and Step-Run.
inline constexpr MenuId kEditModeRunItems[] = {MenuId::mnuRunAutoRun, MenuId::mnuRunCont, MenuId::mnuRunStep,
                                               MenuId::mnuRetractLastMove};
inline constexpr int kEditModeRunButtons[] = {15, 16, 17};
bool EditModeGreys(MenuId id);

}  // namespace qv
