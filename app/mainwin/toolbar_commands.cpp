/*
 * Routes each toolbar click to the handler that does the work, and opens the windows behind a few
 * menu items. A click first passes GateOpen, which looks at the machine and run state, then the
 * switch picks the command by button index, and finally the shell is told that the main window may
 * have changed. Run, Pause and Step-Run have small helpers because they check or set run state
 * first.
 */
#include "app/mainwin/toolbar_commands.h"

#include "app/display/zoom_pan.h"
#include "app/interp/pause_dialog.h"
#include "app/interp/state.h"
#include "app/link/state.h"
#include "app/mainwin/tool_chest.h"
#include "app/mainwin/tool_start.h"
#include "app/mainwin/edit_mode.h"
#include "app/mainwin/editor_commands.h"
#include "app/mainwin/file_commands.h"
#include "app/mainwin/print_dialog.h"
#include "app/mainwin/help.h"
#include "app/mainwin/machine_commands.h"
#include "app/mainwin/run_commands.h"
#include "app/mainwin/state.h"
#include "app/mainwin/view.h"
#include "app/program/program_store.h"
#include "app/screen.h"
#include "app/wizards/wizard_windows.h"

namespace qv {

namespace {

// A special operation blocks every button, even 15 and 16. Without one, a run in progress leaves
// just those two open, so that it can still be stopped or paused.
bool GateOpen(int index) {
    if (gMotion.SpecialOp != 0) return false;
    return index == 15 || index == 16 || gInterp.ProgramRunning == 0;
}

void RunOrStop() {
    // A true result means the command must not go on; the text completes the message for this
    // command.
    if (EnsureProgramInMemory("to Run!")) return;
    // StepRun leaves this flag at 1, so it is cleared here or the next normal run would still be
    // marked as single step.
    gInterp.SingleStep = 0;
    ToggleRunStop();
}

void Pause() {
    if (EnsureProgramInMemory("to Pause!")) return;
    if (gInterp.ProgramRunning == 0) {
        MsgBox("Program must be running to use Pause Command!", vbExclamation, kSystemMessage);
        return;
    }
    ShowKeyPause();
}

void StepRun() {
    // Set before the menu handler is called, so that the handler already finds single-step mode
    // on.
    gInterp.SingleStep = 1;
    mnuRunStep_Click();
}

}  // namespace

void Toolbar1_ButtonClick(int index) {
    if (!GateOpen(index)) return;
    switch (index) {
        case 1: mnuFileNew_Click(); break;
        case 2: mnuFileOpen_Click(); break;
        case 3: mnuFileSave_Click(); break;
        case 4: mnuFilePrint_Click(); break;
        case 6: mnuEditCut_Click(); break;
        case 7: mnuEditCopy_Click(); break;
        case 8: mnuEditPaste_Click(); break;
        case 10: ZoomInButton_Click(); break;
        case 11: ZoomOutButton_Click(); break;
        case 12: ZoomButton_Click(); break;
        case 13: PanButton_Click(); break;
        case 15: RunOrStop(); break;
        case 16: Pause(); break;
        case 17: StepRun(); break;
        case 18: ShowToolChest(); break;
        case 20: mnuCtrlRetToStrt_Click(); break;
        case 21: mnuCtrlInitStrtPos_Click(); break;
        case 23:
            if (gInterp.ProgramRunning == 0) mnuCncDisp_Click();
            break;
        case 25: mnuHelpContents_Click(); break;
        default: break;
    }
    // Reached by every click that passed the gate, also by a separator's index that fell to the
    // default case.
    gScreen.shell->MainWindowChanged();
}

void ShowToolChest() { OpenToolChest(); }

void mnuToolsBoltHoleCircle_Click() { ShowBoltCircle(); }
void mnuToolsPocketing_Click() { ShowPocketing(); }
void mnuToolsSpeedsFeeds_Click() { ShowCuttingSpeed(); }
void mnuToolsStrtPos_Click() { OpenToolStart(); }
void mnuToolsToolGeom_Click() { OpenToolChest(); }

}  // namespace qv
