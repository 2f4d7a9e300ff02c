#include "app/mainwin/file_commands.h"

#include <string>

#include "app/display/state.h"
#include "app/interp/state.h"
#include "app/mainwin/program_loader.h"

namespace qv {

void mnuFileOpen_Click() {
    // The save question is not asked here: the only caller has just saved.
    gDisplay.lblLineStat = std::to_string(gInterp.CurLine);
    if (gInterp.FileOpenState == 1) {
        gInterp.FileOpenState = 0;
        int16_t skipEditor = 0;
        load2(skipEditor);
    }
}

void mnuFileNew_Click() {}
void mnuFileSave_Click() {}
void mnuFilePrint_Click() {}

}  // namespace qv
