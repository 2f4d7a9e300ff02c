#include "app/mainwin/shell.h"

#include "app/mainwin/state.h"

namespace qv {

MainWinState gMainWin;

namespace {
MainWindowShell* gShell = nullptr;
}

MainWindowShell* GetMainWindowShell() { return gShell; }
void SetMainWindowShell(MainWindowShell* shell) { gShell = shell; }

void UnloadAllForms(const std::string& unused) {
    if (gShell) gShell->UnloadAllForms(unused);
}

void EndProgram() { gMainWin.QuitRequested = true; }

}  // namespace qv
