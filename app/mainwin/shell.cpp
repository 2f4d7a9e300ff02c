#include "app/mainwin/shell.h"

#include "app/mainwin/state.h"
#include "app/mainwin/view.h"
#include "app/screen.h"

namespace qv {

void EndProgram() { gMainWin.QuitRequested = true; }

void CarryOutShutDown() {
    if (!gMainWin.ShutDownRequested) return;
    gMainWin.ShutDownRequested = false;
    gScreen.shell->UnloadAllForms(" ");
    gScreen.shell->UnloadMainWindow();
    EndProgram();
}

}  // namespace qv
