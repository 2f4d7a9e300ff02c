#include "app/mainwin/drawing_commands.h"

#include "app/config/state.h"
#include "app/mainwin/state.h"
#include "app/screen.h"
#include "app/vb/vb.h"
#include "app/wizards/dxf/dxf_import_window.h"
#include "app/wizards/hpgl/preprocess_plt.h"
#include "platform/paths.h"
#include "platform/program_folder.h"
#include "platform/program_starter.h"

namespace qv {

void mnuFileImportDXF_Click() { ShowDxfImport(); }

void mnuFileConvertHPGL_Click() {
    bool isFile = false;
    const std::string converter = FindInProgramFolder("hpgl2dxf", &isFile);
    if (!isFile) {
        MsgBox(kNoConverter, vbOKOnly + vbInformation, kSystemMessage);
        return;
    }
    if (gMainWin.HpglConverter > 0 && GetProgramStarter().Running(gMainWin.HpglConverter)) {
        MsgBox(kConverterBusy, vbOKOnly + vbInformation, kSystemMessage);
        return;
    }
    gMainWin.HpglConverter = 0;
    const std::string dxfFolder = ProgramSubfolder("DXF");
    MainWinState& m = gMainWin;
    if (m.dlgCommonDialogInitDir.empty()) m.dlgCommonDialogInitDir = dxfFolder;
    FileDialogRequest request;
    request.filter = "PLT Files (*.plt)|*.plt";
    request.initialDir = m.dlgCommonDialogInitDir;
    const auto chosen = gScreen.dialogs->OpenFile(request);
    if (!chosen || chosen->empty()) return;
    const std::string name = BaseName(*chosen);
    const size_t dot = name.rfind('.');
    const std::string base = dot == std::string::npos ? name : name.substr(0, dot);
    if (base.empty()) {
        MsgBox(kNoBaseName, vbOKOnly + vbExclamation, kSystemMessage);
        return;
    }
    if (!PreprocessPlt(*chosen, JoinPath(dxfFolder, "~Temp.PLT"))) return;
    StartOptions options;
    options.folder = dxfFolder;
    options.environment.push_back("QVKWN_UNITS=" + vb::UCase(vb::Left(gParams.Units, 1)));
    gMainWin.HpglConverter = GetProgramStarter().Start(converter, {"~Temp.PLT", base + ".DXF"}, options);
    if (gMainWin.HpglConverter <= 0) MsgBox(kConverterNotStarted, vbOKOnly + vbExclamation, kSystemMessage);
}

}  // namespace qv
