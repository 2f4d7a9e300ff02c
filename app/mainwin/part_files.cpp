#include "app/mainwin/part_files.h"

#include "app/config/error_handler.h"
#include "app/config/operators_files.h"
#include "app/config/state.h"
#include "app/display/resize.h"
#include "app/display/restore_graphics.h"
#include "app/interp/state.h"
#include "app/mainwin/recent_files.h"
#include "app/mainwin/state.h"
#include "app/mainwin/view.h"
#include "app/program/program_loader.h"
#include "app/program/program_store.h"
#include "app/screen.h"
#include "app/vb/file_name_case.h"
#include "app/vb/vb.h"
#include "platform/atomic_write.h"
#include "platform/paths.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"

namespace qv {

namespace {

// The file-name label's caption for the program's name, and its title.
void ShowProgramName() {
    const std::string name = vb::UCaseFileName(gInterp.CncFileName);
    SetGcodeFileCaption(name == "UNTITLED.TMP" ? "<UNTITLED>" : name);
}

}  // namespace

SaveAsResult mnuFileSaveAs_Click() {
    const std::string text = gScreen.editor->Text();
    if (text.empty()) return SaveAsResult::NothingToWrite;
    FileDialogRequest request;
    request.filter = "CNC Files (*.cnc)|*.cnc";
    request.initialDir = ProgramSubfolder("CNC");
    request.confirmOverwrite = false;
    const auto chosen = gScreen.dialogs->SaveFile(request);
    if (!chosen || chosen->empty()) return SaveAsResult::Cancelled;
    FileError error;
    const WriteOutcome outcome = WriteOperatorsFile(*chosen, WithCrLfLineEnds(text), Consent::Ask, &error);
    if (outcome == WriteOutcome::Declined) return SaveAsResult::Cancelled;
    if (outcome == WriteOutcome::Failed) {
        ReportFileError(error, 75, "frmMain.mnuFileSaveAs ( )");
        return SaveAsResult::Cancelled;
    }
    gInterp.CncFilePath = *chosen;
    ExtractFilename(gInterp.CncFilePath);
    gInterp.ProgTitle = gInterp.CncFileName;
    AddToMRU(gInterp.CncFilePath);
    ShowProgramName();
    gInterp.ProgSaved = -1;
    gScreen.shell->SetFocusToEditor();
    return SaveAsResult::Written;
}

bool QV_AutoLoad(const std::string& path) {
    InterpState& s = gInterp;
    const std::string oldPath = s.CncFilePath, oldName = s.CncFileName, oldFolder = gMainWin.CncFolder;
    // Neither the file being loaded nor the program in memory is a leftover.
    DeleteTemp2Dat(path);
    s.CncFilePath = path;
    // A subroutine or chained file is looked for beside the program, as
    // after Open (a bare name lies in the current folder).
    const std::string folder = DirName(path);
    gMainWin.CncFolder = folder.empty() ? "." : folder;
    ExtractFilename(path);
    if (!LoadNewProgram()) {
        // The program in memory stays, under its own name: a later Save
        // must not write it over the file that could not be loaded.
        s.CncFilePath = oldPath;
        s.CncFileName = oldName;
        gMainWin.CncFolder = oldFolder;
        return false;
    }
    AddToMRU(path);
    ShowProgramName();
    s.ProgTitle = gMainWin.lblGcodeFile;
    gMainWin.dlgCommonDialogFileName = path;
    // The program's meta lines may have changed the work area.
    RestoreGraphics(0);
    return true;
}

}  // namespace qv
