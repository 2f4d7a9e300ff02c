#include "app/mainwin/shell.h"

#include "app/interp/state.h"
#include "app/link/run_control.h"
#include "app/link/state.h"
#include "app/mainwin/shutdown.h"
#include "app/mainwin/state.h"
#include "app/mainwin/unsaved_copy.h"
#include "app/mainwin/view.h"
#include "app/screen.h"

namespace qv {

void EndProgram() { gMainWin.QuitRequested = true; }

void CarryOutShutDown() {
    if (gMainWin.SignalEndRequested) return FinishSignalEnd();
    if (!gMainWin.ShutDownRequested) return;
    gMainWin.ShutDownRequested = false;
    // The loops have returned: a run or special operation the error cut
    // short still counts as running, and would keep the exit waiting.
    if (gInterp.ProgramRunning || gMotion.SpecialOp) {
        StopRun();
        gMotion.SpecialOp = 0;
    }
    UnloadAllForms(" ");
    // The main window's own exit: its questions are asked, but whatever they
    // answer, the program ends.
    Form_QueryUnload();
    // Cancel cannot keep the program running here, and a save that failed
    // again cannot be retried: text that was not written is kept as an end
    // by signal keeps it. No lets it go, as at any exit.
    if (gMainWin.ExitCancelled) KeepUnsavedText();
    // An error its questions met asked for this very shut-down again.
    gMainWin.ShutDownRequested = false;
    gScreen.shell->UnloadMainWindow();
    EndProgram();
}

}  // namespace qv
