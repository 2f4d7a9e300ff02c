#include "app/params/setup_commands.h"

#include "app/config/error_handler.h"
#include "app/config/input_entries.h"
#include "app/config/product.h"
#include "app/config/setup_file.h"
#include "app/config/state.h"
#include "app/display/machine_indications.h"
#include "app/link/controller_startup.h"
#include "app/screen.h"
#include "platform/atomic_write.h"
#include "platform/paths.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"

namespace qv {

void SetupQVK(const std::string& mode, const std::string& name, const std::string& folder) {
    gParams.ZMovingElement = 1;
    const std::string path = SetupFilePath(name, folder);
    if (mode == "L") {
        if (!LoadSetupFile(path)) return;
    } else if (mode == "S") {
        if (!SaveSetupFile(path)) return;
    }
    if (const int error = RefreshMachineIndications())
        ErrorHandler(static_cast<int16_t>(error), kSetupProcName, vb::ErrorDescription(error));
}

std::string DefaultsPointerPath() { return ResolvePath(JoinPath(ProgramFolder(), "quarv.def")); }

void LoadDefaults() {
    constexpr const char* kProcName = "LoadDefaults ( )";
    gConfig.FilePathBuf = DefaultsPointerPath();
    std::string bytes;
    FileError error;
    if (!ReadTextFile(gConfig.FilePathBuf, bytes, &error)) {
        ReportFileError(error, vb::kErrFileNotFound, kProcName);
        return;
    }
    const auto entries = SplitInputEntries(bytes);
    if (entries.size() < 2) {
        ErrorHandler(vb::kErrInputPastEnd, kProcName, vb::ErrorDescription(vb::kErrInputPastEnd));
        return;
    }
    gParams.CurrentSetupFile = entries[1];
    SetupQVK("L", gParams.CurrentSetupFile, "");
}

void SaveDefaults() {
    FileError error;
    // Line 1 is the number 0 as the pointer file has always printed it.
    if (!AtomicWriteLines(DefaultsPointerPath(), {" 0 ", gParams.CurrentSetupFile}, &error)) {
        ReportFileError(error, vb::kErrPathFileAccess, "SaveDefaults ( )");
        return;
    }
    SetupQVK("S", gParams.CurrentSetupFile, "");
}

int16_t PromptSaveDefaults() {
    const int answer = MsgBox("  System parameters have changed!  Save as default? ",
                              vbYesNoCancel + vbQuestion, kAppTitle);
    if (answer == vbYes) {
        SaveDefaults();
        gParams.SetupChanged = 0;
    } else if (answer == vbNo) {
        ApplyMachineParams();
    }
    return static_cast<int16_t>(answer);
}

}  // namespace qv
