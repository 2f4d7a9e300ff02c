#include "app/mainwin/file_commands.h"

#include <string>

#include "app/config/error_handler.h"
#include "app/config/product.h"
#include "app/config/state.h"
#include "app/display/restore_graphics.h"
#include "app/display/resize.h"
#include "app/display/state.h"
#include "app/display/tool_marker.h"
#include "app/display/work_area_setup.h"
#include "app/display/view.h"
#include "app/interp/state.h"
#include "app/machine/tool_used.h"
#include "app/mainwin/hand_over.h"
#include "app/mainwin/part_files.h"
#include "app/mainwin/recent_files.h"
#include "app/mainwin/smart_save.h"
#include "app/mainwin/state.h"
#include "app/mainwin/view.h"
#include "app/program/program_loader.h"
#include "app/program/program_store.h"
#include "app/program/program_title.h"
#include "app/screen.h"
#include "app/vb/file_name_case.h"
#include "app/vb/vb.h"
#include "platform/paths.h"
#include "platform/program_folder.h"
#include "platform/vb_errors.h"

namespace qv {

namespace {

constexpr const char* kNotSaved = "Part program not saved! Save now?";

void ShowCurLine() {
    gDisplay.lblLineStat = std::to_string(gInterp.CurLine);
    gScreen.display->DisplayChanged();
}

// The editor and the names emptied, as New and Close leave them.
void EmptyEditorAndNames() {
    gScreen.editor->SetText("");
    gInterp.CurLine = 0;
    ShowCurLine();
    gInterp.CncFilePath.clear();
    gInterp.ProgTitle.clear();
}

}  // namespace

bool AskSaveChanges() {
    if (gInterp.ProgSaved) return true;
    if (ProgramUntitled() && vb::Trim(gScreen.editor->Text()).empty()) return true;
    const int answer = MsgBox(kNotSaved, vbYesNoCancel + vbQuestion, kAppTitle);
    if (answer == vbYes) return SmartSave(0);
    return answer == vbNo;
}

void mnuFileNew_Click() {
    if (ProgramReplacementBusy()) return;
    InterpState& s = gInterp;
    const bool unsaved = MarkUntitledTextAndTellUnsaved();
    // An empty untitled program has nothing to save, whatever its flag says.
    const bool nothingToSave = ProgramUntitled() && vb::Trim(gScreen.editor->Text()).empty();
    if (unsaved && !nothingToSave) {
        const int answer = MsgBox(kNotSaved, vbYesNoCancel + vbQuestion, kAppTitle);
        if (answer != vbYes && answer != vbNo) return;
        // Text that was not written is not thrown away.
        if (answer == vbYes && !SmartSave(0)) return;
    }
    ClearProgram(s.LineEdited, s.ProgLinesBound);
    gMainWin.ToolMetaAsked = 0;
    // The new program starts on a blank work area, not on the last one's path.
    ClearToolUsedFlags();
    MillSetupScreen();
    ShowToolPosition();
    EmptyEditorAndNames();
    // The label would otherwise go on naming the file the program came from.
    SetGcodeFileCaption("<UNTITLED>");
    s.ProgSaved = 0;
}

void mnuFileOpen_Click() {
    if (gInterp.FileOpenState == 1) {
        // The program's own save has just written the file: reload it.
        ShowCurLine();
        gInterp.FileOpenState = 0;
        int16_t skipEditor = 0;
        load2(skipEditor);
        return;
    }
    if (ProgramReplacementBusy() || !AskSaveChanges()) return;
    ShowCurLine();
    FileDialogRequest request;
    request.filter = "CNC Files (*.cnc)|*.cnc|All Files|*.*";
    request.initialDir = ProgramSubfolder("CNC");
    // The dialog is shared: the plot-file dialog opens here next.
    gMainWin.dlgCommonDialogInitDir = request.initialDir;
    const auto chosen = gScreen.dialogs->OpenFile(request);
    if (!chosen || chosen->empty()) return;
    gConfig.FilePathBuf = *chosen;
    if (!ReadableFileExists(*chosen)) {
        // A name typed into the dialog that names no file ends silently.
        if (FileExists(*chosen)) ErrorHandler(vb::kErrPathFileAccess, "frmMain.mnuFileOpen_Click ( )",
                                              vb::ErrorDescription(vb::kErrPathFileAccess));
        return;
    }
    OpenProgramFile(*chosen);
}

void OpenProgramFile(const std::string& path) {
    InterpState& s = gInterp;
    const std::string oldPath = s.CncFilePath, oldName = s.CncFileName, oldFolder = gMainWin.CncFolder;
    // Neither the file being opened nor the program in memory is a leftover.
    DeleteTemp2Dat(path);
    s.CncFilePath = path;
    gMainWin.CncFolder = DirName(path);
    ExtractFilename(path);
    gConfig.FilePathBuf = path;
    ClearToolUsedFlags();
    const int16_t toolMetaAsked = gMainWin.ToolMetaAsked;
    gMainWin.ToolMetaAsked = 0;
    if (!LoadNewProgram()) {
        s.CncFilePath = oldPath;
        s.CncFileName = oldName;
        gMainWin.CncFolder = oldFolder;
        gMainWin.ToolMetaAsked = toolMetaAsked;
        return;
    }
    AddToMRU(path);
    s.LineEdited = 0;
    s.ProgSaved = -1;
    s.IncrementalMode = 0;
    s.ArcCenterMode = 1;
    s.CurLine = s.ProgLineCount >= 1 ? 1 : 0;
    const std::string name = vb::UCaseFileName(s.CncFileName);
    if (name != "UNTITLED.TMP") {
        SetGcodeFileCaption(name);
        s.ProgTitle = name;
    } else {
        SetGcodeFileCaption("<UNTITLED>");
    }
    gMainWin.dlgCommonDialogFileName = path;
    // The program's meta lines may have changed the work area.
    RestoreGraphics(0);
}

void mnuFileClose_Click() {
    if (ProgramReplacementBusy() || !AskSaveChanges()) return;
    EmptyEditorAndNames();
    SetGcodeFileCaption("<UNTITLED>");
    // A later run must never execute a program nobody can see.
    EmptyProgramStore();
    gDisplay.ProgressBar1.Visible = 0;
    if (!Control(ControlId::sbStatusBar).Visible) Control(ControlId::sbStatusBar).Visible = -1;
    gMainWin.ToolMetaAsked = 0;
    ClearToolUsedFlags();
    gScreen.shell->MainWindowChanged();
}

void mnuFileSave_Click() {
    gInterp.SavingFile = -1;
    SmartSave(0);
    gInterp.SavingFile = 0;
    gScreen.shell->SetFocusToEditor();
}

}  // namespace qv
