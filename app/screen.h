#pragma once
// The program's one boundary to the screen. Core code reaches every window
// through gScreen: one pointer per view, each set to a silent view (shows
// nothing, answers as a window closed without a choice) until the Qt program
// fills the set once in app/main.cpp. Tests swap the whole set with
// RecordingScreen (tests/support).
//
// A view's interface sits in its subsystem's view.h (platform/ for the boxes,
// the drawing area and the mouse pointer). Window state that logic reads lives
// in that subsystem's state.h; the view shows it again when told that it
// changed. This header names the views without including them, so that every
// layer, the foundation included, can reach the screen.
#include <string>

#include "platform/canvas.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/mouse_pointer.h"

namespace qv {

class AboutView;           // app/mainwin/view.h
class BoltCircleView;      // app/wizards/bolt_circle_window.h
class PocketingView;       // app/wizards/pocketing_window.h
class EngraveView;         // app/wizards/engrave_window.h
class AntiVirusView;       // app/mainwin/view.h
class CommLogView;         // app/manual/view.h
class JogWindowView;       // app/manual/view.h
class DiagnosticsView;     // app/manual/view.h
class DisplayView;         // app/display/view.h
class GridDialogView;      // app/display/view.h
class MaterialSizeView;    // app/display/view.h
class FindReplaceView;     // app/mainwin/view.h
class KeyPauseView;        // app/interp/view.h
class StopDialogView;      // app/interp/view.h
class YesNoDialogView;     // app/interp/view.h
class InteractiveCommandView;  // app/interp/view.h
class RunFromLineView;     // app/interp/view.h
class OutputButtonsView;   // app/machine/view.h
class SpindleSpeedDialogView;  // app/machine/view.h
class SetToolLengthView;       // app/machine/view.h
class PlainWindowView;     // app/plain_window.h
class MainWindowShell;     // app/mainwin/view.h
class ProgramEditor;       // app/mainwin/view.h
class QB710CommErrorView;  // app/mainwin/view.h
class SplashView;          // app/mainwin/view.h
class SyntaxErrorView;     // app/mainwin/view.h
class TermsView;           // app/mainwin/view.h
class DxfImportView;       // app/wizards/view.h
class DxfFinalView;        // app/wizards/view.h
class ToolChestView;       // app/mainwin/view.h
class ToolStartView;       // app/mainwin/view.h
class NewToolPosView;      // app/mainwin/view.h
class MachParamView;       // app/params/view.h
class PasswordPromptView;  // app/params/view.h
class AssignJogKeyView;    // app/params/view.h
class CuttingSpeedView;    // app/wizards/feeds_view.h
class PrintDialogView;     // app/mainwin/print_view.h
class HelpView;            // app/mainwin/help_view.h
class CollectGeometryView; // app/probe/view.h
class FindEdgesView;       // app/probe/view.h

// The silent views of the subsystems, defined beside their interfaces.
AboutView& SilentAboutView();
AntiVirusView& SilentAntiVirusView();
CommLogView& SilentCommLogView();
JogWindowView& SilentJogWindowView();
DiagnosticsView& SilentDiagnosticsView();
DisplayView& SilentDisplayView();
GridDialogView& SilentGridDialogView();
MaterialSizeView& SilentMaterialSizeView();
FindReplaceView& SilentFindReplaceView();
KeyPauseView& SilentKeyPauseView();
StopDialogView& SilentStopDialogView();
YesNoDialogView& SilentYesNoDialogView();
InteractiveCommandView& SilentInteractiveCommandView();
RunFromLineView& SilentRunFromLineView();
OutputButtonsView& SilentOutputButtonsView();
SpindleSpeedDialogView& SilentSpindleSpeedDialogView();
SetToolLengthView& SilentSetToolLengthView();
PlainWindowView& SilentPlainWindowView();
MainWindowShell& SilentMainWindowShell();
ProgramEditor& SilentProgramEditor();
QB710CommErrorView& SilentQB710CommErrorView();
SplashView& SilentSplashView();
SyntaxErrorView& SilentSyntaxErrorView();
TermsView& SilentTermsView();
BoltCircleView& SilentBoltCircleView();
PocketingView& SilentPocketingView();
EngraveView& SilentEngraveView();
DxfImportView& SilentDxfImportView();
DxfFinalView& SilentDxfFinalView();
ToolChestView& SilentToolChestView();
ToolStartView& SilentToolStartView();
NewToolPosView& SilentNewToolPosView();
MachParamView& SilentMachParamView();
PasswordPromptView& SilentPasswordPromptView();
AssignJogKeyView& SilentAssignJogKeyView();
CuttingSpeedView& SilentCuttingSpeedView();
PrintDialogView& SilentPrintDialogView();
HelpView& SilentHelpView();
CollectGeometryView& SilentCollectGeometryView();
FindEdgesView& SilentFindEdgesView();

struct Screen {
    Dialogs* dialogs = &SilentDialogs();
    // Picture1, the work area's drawing, and Picture3, the Z ruler beside it.
    Canvas* canvas = &SilentCanvas(0);
    Canvas* ruler = &SilentCanvas(1);
    MousePointer* mousePointer = &SilentMousePointer();
    Clipboard* clipboard = &SilentClipboard();
    MainWindowShell* shell = &SilentMainWindowShell();
    // The program editor CncDisp.
    ProgramEditor* editor = &SilentProgramEditor();
    // The status bar, the read-out, the machine indications, the greyed controls.
    DisplayView* display = &SilentDisplayView();
    OutputButtonsView* outputButtons = &SilentOutputButtonsView();
    // The spindle speed dialog frmSpindleMsg.
    SpindleSpeedDialogView* spindleSpeedDialog = &SilentSpindleSpeedDialogView();
    SetToolLengthView* setToolLength = &SilentSetToolLengthView();
    CommLogView* commLog = &SilentCommLogView();
    // The jog windows qb710Jog and frmJogTool2.
    JogWindowView* jogWindow = &SilentJogWindowView();
    // The diagnostics window frmDiags and its results dialog.
    DiagnosticsView* diagnostics = &SilentDiagnosticsView();
    QB710CommErrorView* commError = &SilentQB710CommErrorView();
    SyntaxErrorView* syntaxError = &SilentSyntaxErrorView();
    // The pause dialog frmKeyPause.
    KeyPauseView* keyPause = &SilentKeyPauseView();
    // The run-time prompts: the M00/M01 stop dialog frmDiagMsg, the Yes/No
    // dialog frmDialogYesNo and the Interactive Command window.
    StopDialogView* stopDialog = &SilentStopDialogView();
    YesNoDialogView* yesNoDialog = &SilentYesNoDialogView();
    InteractiveCommandView* interactiveCommand = &SilentInteractiveCommandView();
    // The run-from-line dialog frmRunLine.
    RunFromLineView* runFromLine = &SilentRunFromLineView();
    // The find and replace window frmFindReplace.
    FindReplaceView* findReplace = &SilentFindReplaceView();
    // The start-up's windows and About.
    SplashView* splash = &SilentSplashView();
    TermsView* terms = &SilentTermsView();
    AntiVirusView* antiVirus = &SilentAntiVirusView();
    AboutView* about = &SilentAboutView();
    // The windows of later subsystems in their plain form.
    PlainWindowView* plainWindows = &SilentPlainWindowView();
    // The grid dialog frmGridMenu and the material-size dialog frmBlankSize.
    GridDialogView* gridDialog = &SilentGridDialogView();
    MaterialSizeView* materialSize = &SilentMaterialSizeView();
    // The wizards: Bolt Hole Circle, Pocketing and the Engraver.
    BoltCircleView* boltCircle = &SilentBoltCircleView();
    PocketingView* pocketing = &SilentPocketingView();
    EngraveView* engrave = &SilentEngraveView();
    // The DXF import window frmDXF and its after-conversion window frmDXFfinal.
    DxfImportView* dxfImport = &SilentDxfImportView();
    DxfFinalView* dxfFinal = &SilentDxfFinalView();
    // The tool chest frmToolChest, the tool start dialog frmToolStart and
    // the new-position dialog frmNewToolPos.
    ToolChestView* toolChest = &SilentToolChestView();
    ToolStartView* toolStart = &SilentToolStartView();
    NewToolPosView* newToolPos = &SilentNewToolPosView();
    // The machine-parameter dialog machParam, the access window frmGetPW and
    // the key-assignment dialog frmAssignJK.
    MachParamView* machParam = &SilentMachParamView();
    PasswordPromptView* passwordPrompt = &SilentPasswordPromptView();
    AssignJogKeyView* assignJogKey = &SilentAssignJogKeyView();
    // The speeds-and-feeds window frmCuttingSpeed.
    CuttingSpeedView* cuttingSpeed = &SilentCuttingSpeedView();
    // The print dialog frmPrintDialog.
    PrintDialogView* printDialog = &SilentPrintDialogView();
    // The manual's PDF window frmPDFHelp and the older help files.
    HelpView* help = &SilentHelpView();
    // The collect-geometry window frmProbeCollectGeometry.
    CollectGeometryView* collectGeometry = &SilentCollectGeometryView();
    // The find-part-edges window frmFindEdges.
    FindEdgesView* findEdges = &SilentFindEdgesView();
};

extern Screen gScreen;

// The system asked the program to end (a termination or hang-up signal), and
// nobody may be there to answer: no box opens any more, and every prompt
// gives the answer of its box closed without a choice.
bool NobodyToAnswer();

// VB MsgBox on the installed dialogs; returns the answer code.
inline int MsgBox(const std::string& text, int style = vbOKOnly, const std::string& title = kSystemMessage) {
    if (NobodyToAnswer()) return ClosedAnswer(style);
    return gScreen.dialogs->MsgBox(text, style, title);
}

// Screen.MousePointer: gPlatform.MousePointer, shown by the pointer view,
// which is told only when the value changes.
int GetMousePointer();
void SetMousePointer(int pointer);

}  // namespace qv
