#include "app/mainwin/smart_save.h"

#include <string>

#include "app/display/resize.h"
#include "app/interp/state.h"
#include "app/mainwin/file_commands.h"
#include "app/mainwin/part_files.h"
#include "app/mainwin/state.h"
#include "app/mainwin/view.h"
#include "app/program/program_store.h"
#include "app/program/program_title.h"
#include "app/screen.h"
#include "app/vb/vb.h"

namespace qv {

void MarkTextUnsavedWhen(bool untitled) {
    if (untitled && !gScreen.editor->Text().empty()) gInterp.ProgSaved = 0;
}

bool MarkUntitledTextAndTellUnsaved() {
    MarkTextUnsavedWhen(ProgramHasNoTitleOrCaption());
    return gInterp.ProgSaved == 0;
}

bool SmartSave(int16_t mode) {
    if (mode == 0 && ProgramUntitled()) return mnuFileSaveAs_Click() != SaveAsResult::Cancelled;
    if (!SaveAndReload(mode)) return false;
    gInterp.ProgSaved = -1;
    return true;
}

bool SaveAndReload(int16_t mode) {
    // A run saves whatever the editor holds, even with no name: the run must
    // never execute anything but what the editor shows.
    if (gInterp.ProgTitle.empty() && mode != 2) return true;
    if (!Save2(mode)) return false;
    gInterp.ProgSaved = -1;
    if (gInterp.SavingFile == 0) {
        gInterp.FileOpenState = 1;
        // A run reloads what it has just saved; when that is what the store
        // and the editor hold already, the loader keeps them.
        gInterp.KeepUnchangedStore = mode == 2 ? 1 : 0;
        mnuFileOpen_Click();
        ShowProgramFileName();
    }
    return true;
}

}  // namespace qv
