#include "app/mainwin/file_commands.h"

#include <string>

#include "app/config/error_handler.h"
#include "app/display/state.h"
#include "app/interp/state.h"
#include "app/mainwin/part_files.h"
#include "app/mainwin/program_loader.h"
#include "app/mainwin/state.h"
#include "app/mainwin/view.h"
#include "app/screen.h"
#include "app/vb/vb.h"
#include "platform/atomic_write.h"
#include "platform/paths.h"
#include "platform/program_folder.h"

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

void mnuFileSaveAs_Click() {
    InterpState& s = gInterp;
    if (gScreen.editor->Text().empty()) return;
    FileDialogRequest request;
    request.initialDir = JoinPath(ProgramFolder(), "CNC");
    request.filter = "CNC Files (*.cnc)|*.cnc";
    const std::optional<std::string> chosen = gScreen.dialogs->SaveFile(request);
    if (!chosen || chosen->empty()) return;
    if (ConfirmOverwrite(*chosen) != 1) return;
    s.CncFilePath = *chosen;
    FileError error;
    if (!AtomicWriteFile(ResolvePath(s.CncFilePath), gScreen.editor->Text(), &error))
        ReportFileError(error, vb::kErrPathFileAccess, "frmMain.mnuFileSaveAs ( )");
    ExtractFilename(s.CncFilePath);
    s.ProgTitle = s.CncFileName;
    const std::string upper = vb::UCase(s.CncFileName);
    gMainWin.lblGcodeFile = upper == "UNTITLED.TMP" ? "<UNTITLED>" : upper;
    s.ProgSaved = -1;
}

}  // namespace qv
