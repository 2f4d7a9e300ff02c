#include "app/wizards/dxf/dxf_import_window.h"

#include "app/config/confirm_overwrite.h"
#include "app/config/error_handler.h"
#include "app/config/state.h"
#include "app/display/main_controls.h"
#include "app/display/status_bar.h"
#include "app/screen.h"
#include "app/vb/vb.h"
#include "app/wizards/dxf/dxf_final_window.h"
#include "app/wizards/view.h"
#include "platform/clock.h"
#include "platform/name_limits.h"
#include "platform/paths.h"
#include "platform/program_folder.h"

namespace qv {

namespace {

constexpr const char* kStatusImporting = "STATUS: Importing .DXF....Please wait!";
constexpr const char* kStatusIdle = "STATUS: Idle";

// The drawing's name as the save dialog offers it: a ".DXF" name loses
// everything from its first "." on.
std::string DrawingName(const std::string& fileTitle) {
    if (fileTitle.size() >= 3 && vb::UCase(fileTitle.substr(fileTitle.size() - 3)) == "DXF")
        return fileTitle.substr(0, fileTitle.find('.'));
    return fileTitle;
}

}  // namespace

DxfImportWindow& TheDxfImportWindow() {
    static DxfImportWindow window;
    return window;
}

bool DxfImportWindow::Form_Load() {
    const bool torch = vb::UCase(gParams.MachineType) == "TORCH";
    chkZAxis = !torch;
    chkTorch = torch;
    chkZAxis_Click();
    unloadRequested = false;
    DXFfilename.clear();
    cmdOpenDXF_Click();
    if (DXFfilename.empty()) return false;
    DXFReader1.Redraw();
    return true;
}

void DxfImportWindow::cmdOpenDXF_Click() {
    if (converting) return;
    FileDialogRequest request;
    request.title = "Open DXF File";
    request.filter = "DXF File (*.DXF)|*.dxf|All (*.*)|*.*";
    request.defaultExtension = "dxf";
    request.initialDir = lastDxfFolder.empty() ? ProgramSubfolder("DXF") : lastDxfFolder;
    const auto chosen = gScreen.dialogs->OpenFile(request);
    if (!chosen || chosen->empty()) return;
    const std::string path = *chosen;
    DisableMainControls();
    SetStatusText(2, kStatusImporting);
    PumpEvents();
    FileError error;
    if (DXFReader1.Load(path, &error)) {
        dxfFileTitle = BaseName(path);
        DXFfilename = DrawingName(dxfFileTitle);
        lastDxfFolder = DirName(path);
        conversion.ComputeDrawingExtents(DXFReader1);
        PumpEvents();
    } else {
        // The drawing shown before, and its names, stay.
        ErrorHandler(static_cast<int16_t>(error.number), "frmDXF.cmdOpenDXF_Click ( )", error.description);
        PumpEvents();
    }
    EnableMainControls();
    SetStatusText(2, kStatusIdle);
}

void DxfImportWindow::cmdGenGCode_Click() {
    if (converting) return;
    if (chkZAxis && txtZdepth.empty()) {
        MsgBox("You must enter a depth for the Z-axis!", vbOKOnly + vbCritical, kSystemMessage);
        return;
    }
    if (txtDXFfeedRate.empty()) {
        MsgBox("You must enter a Feedrate!", vbOKOnly + vbCritical, kSystemMessage);
        return;
    }
    FileDialogRequest request;
    request.title = "Save CNC File";
    request.filter = "CNC Files (*.cnc)|*.cnc";
    request.defaultExtension = "cnc";
    request.initialDir = ProgramSubfolder("CNC");
    request.fileName = DXFfilename;
    // The dialog would ask only about a file of exactly the chosen name.
    request.confirmOverwrite = false;
    const auto chosen = gScreen.dialogs->SaveFile(request);
    if (!chosen || chosen->empty()) return;
    std::string path = *chosen;
    // The dialog's default extension, the name shortened for it where the
    // name typed fits and the name with it would not.
    if (BaseName(path).find('.') == std::string::npos) path = WithExtension(path, ".cnc");
    // A file that the name reaches in any letter case is replaced only when
    // the operator agrees, and it is the file written, under its own name.
    if (ConfirmOverwrite(path) != 1) return;
    path = ResolvePath(path);
    DxfConversionSettings settings{txtZdepth, txtDXFfeedRate, chkZAxis, chkTorch};
    FileError error;
    converting = true;
    const bool written = conversion.ConvertDrawing(DXFReader1, path, settings, dxfFileTitle, &error);
    converting = false;
    if (!written) {
        ErrorHandler(static_cast<int16_t>(error.number), "frmDXF.cmdGenGCode_Click ( )", error.description);
        return;
    }
    outputPath = path;
    outputName = BaseName(path);
    DxfFinalWindow final(*this);
    gScreen.dxfFinal->ShowModal(final);
    unloadRequested = true;
}

void ShowDxfImport() {
    DxfImportWindow& window = TheDxfImportWindow();
    if (!window.Form_Load()) return;
    gScreen.dxfImport->ShowModal(window);
}

}  // namespace qv
