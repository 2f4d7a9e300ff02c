#include "app/params/setup_commands.h"

#include "app/config/confirm_overwrite.h"
#include "app/config/error_handler.h"
#include "app/config/input_entries.h"
#include "app/config/product.h"
#include "app/config/setup_file.h"
#include "app/config/state.h"
#include "app/config/work_files.h"
#include "app/display/machine_indications.h"
#include "app/display/resize.h"
#include "app/display/tool_marker.h"
#include "app/display/work_area_redraw.h"
#include "app/link/controller_startup.h"
#include "app/params/param_dialog.h"
#include "app/params/state.h"
#include "app/screen.h"
#include "app/vb/vb.h"
#include "platform/atomic_write.h"
#include "platform/paths.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"

namespace qv {

namespace {

constexpr const char* kNotInProgramFolder = " is not in the program folder and cannot be set as Default.";
// The set as the editor found it, for the record.
constexpr const char* kSetupSnapshot = "tmpvalue.txt";

}  // namespace

bool SetupQVK(const std::string& mode, const std::string& name, const std::string& folder) {
    gParams.ZMovingElement = 1;
    const std::string path = SetupFilePath(name, folder);
    if (mode == "L") {
        if (!LoadSetupFile(path)) return false;
    } else if (mode == "S") {
        if (!SaveSetupFile(path)) return false;
    }
    if (const int error = RefreshMachineIndications())
        ErrorHandler(static_cast<int16_t>(error), kSetupProcName, vb::ErrorDescription(error));
    return true;
}

std::string DefaultsPointerPath() { return ResolvePath(JoinPath(ProgramFolder(), "quarv.def")); }

bool LoadDefaults() {
    constexpr const char* kProcName = "LoadDefaults ( )";
    gConfig.FilePathBuf = DefaultsPointerPath();
    std::string bytes;
    FileError error;
    if (!ReadTextFile(gConfig.FilePathBuf, bytes, &error)) {
        ReportFileError(error, vb::kErrFileNotFound, kProcName);
        return false;
    }
    // The setup file's name is the second entry; what follows it is not read.
    InputEntryReader entries(bytes);
    std::string_view name;
    if (!entries.Next(name) || !entries.Next(name)) {
        ErrorHandler(vb::kErrInputPastEnd, kProcName, vb::ErrorDescription(vb::kErrInputPastEnd));
        return false;
    }
    gParams.CurrentSetupFile = name;
    gParamsEditor.CurrentSetupFolder.clear();
    return SetupQVK("L", gParams.CurrentSetupFile, "");
}

bool SaveSetupInUse() { return SetupQVK("S", gParams.CurrentSetupFile, gParamsEditor.CurrentSetupFolder); }

void SaveSetupSnapshot() {
    gParams.ZMovingElement = 1;
    SaveSetupWorkFile(JoinPath(ProgramFolder(), kSetupSnapshot));
}

bool SaveDefaults() {
    // Start-up reads only a setup of the program folder: a set saved in
    // another folder is saved in its own file, and the pointer file keeps
    // naming the default it named, not another file of the set's name.
    if (!gParamsEditor.CurrentSetupFolder.empty()) {
        if (!SaveSetupInUse()) return false;
        MsgBox(vb::UCase(gParams.CurrentSetupFile) + kNotInProgramFolder, vbExclamation, kSystemMessage);
        return true;
    }
    // The pointer file names only a setup that is on disk: the set first,
    // and the pointer only once the set is written, or the next start would
    // look for a setup that is not there.
    if (!SaveSetupInUse()) return false;
    FileError error;
    // Line 1 is the number 0 as the pointer file has always printed it.
    if (!WriteWorkFile(DefaultsPointerPath(), JoinLinesCrLf({" 0 ", gParams.CurrentSetupFile}), &error)) {
        ReportFileError(error, vb::kErrPathFileAccess, "SaveDefaults ( )");
        return false;
    }
    return true;
}

int16_t PromptSaveDefaults() {
    const int answer = MsgBox("  System parameters have changed!  Save as default? ",
                              vbYesNoCancel + vbQuestion, kAppTitle);
    // Yes clears SetupChanged only once the set is written.
    if (answer == vbYes) {
        SaveDefaults();
    } else if (answer == vbNo) {
        ApplyMachineParams();
    }
    return static_cast<int16_t>(answer);
}

// The dialog's setup-file commands.

void MachParamDialog::ShowCurrentName() {
    const std::string name = vb::UCase(gParams.CurrentSetupFile);
    SetText("txtSelFile", name);
    c("txtSelFile").toolTip = name;
    SetLabel8Caption(name);
}

void MachParamDialog::cmdLoad_Click() {
    const std::string name = selectedSetupFile;
    if (name.empty()) {
        MsgBox(std::string(24, ' ') + "No setup file highlighted!\r Please highlight a setup file and click 'Load' again.",
               vbExclamation, kSystemMessage);
        return;
    }
    gParams.CurrentSetupFile = name;
    gParamsEditor.CurrentSetupFolder.clear();
    ShowCurrentName();
    // A file that did not load whole leaves a set that is no setup's: only
    // Cancel, which puts back the set the dialog found, is offered.
    if (!SetupQVK("L", name, "")) OfferOnlyCancel();
    LoadSetupParams();
}

void MachParamDialog::cmdLoadDefaults_Click() {
    if (!LoadDefaults()) OfferOnlyCancel();
    LoadSetupParams();
    ShowCurrentName();
}

void MachParamDialog::cmdGlobalSave_Click() {
    cmdGlobalApply_Click();
    SaveSetupInUse();
    RedrawMillScreen();
    ShowToolPosition();
}

void MachParamDialog::cmdSaveAs_Click() {
    FileDialogRequest request;
    request.filter = "QVS Files (*.qvs)|*.qvs";
    request.initialDir = ProgramFolder();
    // The program asks before it writes over a setup, as over a part program.
    request.confirmOverwrite = false;
    const std::optional<std::string> chosen = gScreen.dialogs->SaveFile(request);
    if (!chosen || chosen->empty()) return;
    const size_t cut = chosen->find_last_of("/\\");
    const std::string name = cut == std::string::npos ? *chosen : chosen->substr(cut + 1);
    std::string folder = cut == std::string::npos ? std::string() : chosen->substr(0, cut + 1);
    if (!folder.empty() && ResolvePath(folder) == ResolvePath(ProgramFolder())) folder.clear();
    if (name.empty()) {
        ErrorHandler(vb::kErrBadFileName, "machParam.cmdSaveAs_Click ( )", vb::ErrorDescription(vb::kErrBadFileName));
        return;
    }
    if (ConfirmOverwrite(*chosen) != 1) return;
    const std::string oldName = gParams.CurrentSetupFile, oldFolder = gParamsEditor.CurrentSetupFolder;
    gParams.CurrentSetupFile = name;
    gParamsEditor.CurrentSetupFolder = folder;
    cmdGlobalApply_Click();
    if (!SetupQVK("S", name, folder)) {
        // The set is the setup it was, by the name of a file that is there:
        // Save and Set As Default must not name one that was never written.
        gParams.CurrentSetupFile = oldName;
        gParamsEditor.CurrentSetupFolder = oldFolder;
        return;
    }
    SetLabel8Caption(vb::UCase(name));
}

void MachParamDialog::cmdSetDefaults_Click() {
    constexpr const char* kProcName = "machParam.cmdSetDefaults_Click ( )";
    const std::string name = gParams.CurrentSetupFile;
    // Start-up looks for the named file in the program folder only, and
    // finds it only if it is there.
    if (!gParamsEditor.CurrentSetupFolder.empty() || !FileExists(SetupFilePath(name, ""))) {
        MsgBox(vb::UCase(name) + kNotInProgramFolder, vbExclamation, kSystemMessage);
        return;
    }
    gConfig.FilePathBuf = DefaultsPointerPath();
    std::string first = " 0 ";
    std::string bytes;
    if (ReadTextFile(gConfig.FilePathBuf, bytes)) {
        const std::vector<std::string> lines = SplitLines(bytes);
        if (!lines.empty()) first = vb::Trim(lines[0].substr(0, lines[0].find(',')));
    }
    FileError error;
    if (!WriteWorkFile(gConfig.FilePathBuf, JoinLinesCrLf({first, name}), &error)) {
        ReportFileError(error, vb::kErrPathFileAccess, kProcName);
        return;
    }
    MsgBox(vb::UCase(name) + " has been set as Default.", vbInformation, kSystemMessage);
}

void MachParamDialog::cmdGlobalCancel_Click() {
    // The snapshot file is kept for the record; the set, the file name and
    // its folder come back from memory, so a Load before Cancel cannot leave
    // its name over the restored values.
    gParams = snapshot_;
    gParamsEditor.CurrentSetupFolder = snapshotFolder_;
    SetLabel8Caption(vb::UCase(gParams.CurrentSetupFile));
    if (const int error = RefreshMachineIndications())
        ErrorHandler(static_cast<int16_t>(error), kSetupProcName, vb::ErrorDescription(error));
    Unload();
}

}  // namespace qv
