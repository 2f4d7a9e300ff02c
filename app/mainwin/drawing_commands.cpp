#include "app/mainwin/drawing_commands.h"

#include "app/config/confirm_overwrite.h"
#include "app/config/state.h"
#include "app/mainwin/state.h"
#include "app/screen.h"
#include "app/vb/vb.h"
#include "app/wizards/dxf/dxf_import_window.h"
#include "app/wizards/hpgl/preprocess_plt.h"
#include "platform/clock.h"
#include "platform/name_limits.h"
#include "platform/paths.h"
#include "platform/program_folder.h"
#include "platform/program_starter.h"

namespace qv {

namespace {

// The last line the converter wrote to its standard error, or how it ended
// when it wrote none.
std::string ConverterSays(const ProgramEnd& end) {
    std::string said = end.errors;
    while (!said.empty() && (said.back() == '\n' || said.back() == '\r' || said.back() == ' ')) said.pop_back();
    const size_t lineEnd = said.find_last_of("\r\n");
    if (lineEnd != std::string::npos) said.erase(0, lineEnd + 1);
    if (!said.empty()) return said;
    if (end.signal != 0) return "hpgl2dxf was ended by signal " + std::to_string(end.signal) + ".";
    return "hpgl2dxf ended with exit status " + std::to_string(end.status) + ".";
}

// True when no converter of ours runs any more; one that has ended with an
// error has said why.
bool ConverterDone() {
    const int id = gMainWin.HpglConverter;
    if (id <= 0) return true;
    ProgramEnd end;
    if (!GetProgramStarter().Ended(id, end)) return false;
    gMainWin.HpglConverter = 0;
    if (end.Failed())
        MsgBox(gMainWin.HpglPlot + " was not converted to " + gMainWin.HpglDrawing + ":\r\n\r\n" + ConverterSays(end),
               vbOKOnly + vbExclamation, kSystemMessage);
    return true;
}

}  // namespace

void mnuFileImportDXF_Click() { ShowDxfImport(); }

void WatchHpglConverter() {
    if (!GetClock().InsidePump()) ConverterDone();
}

void mnuFileConvertHPGL_Click() {
    bool isFile = false;
    const std::string converter = FindInProgramFolder("hpgl2dxf", &isFile);
    if (!isFile) {
        MsgBox(kNoConverter, vbOKOnly + vbInformation, kSystemMessage);
        return;
    }
    if (!ConverterDone()) {
        MsgBox(kConverterBusy, vbOKOnly + vbInformation, kSystemMessage);
        return;
    }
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
    // A drawing of that name, in any letter case, is replaced only when the
    // operator agrees, and it is then the file written, under its own name:
    // the plot's name shortened where ".DXF" would make it too long there.
    const std::string fitted = FittedName(base, ".DXF", NameRoomIn(dxfFolder));
    const std::string drawing = JoinPath(dxfFolder, fitted.empty() ? base + ".DXF" : fitted);
    if (ConfirmOverwrite(drawing) != 1) return;
    if (!PreprocessPlt(*chosen, JoinPath(dxfFolder, "~Temp.PLT"))) return;
    StartOptions options;
    options.folder = dxfFolder;
    options.environment.push_back("QVKWN_UNITS=" + vb::UCase(vb::Left(gParams.Units, 1)));
    // It has no window of its own: what it says when it fails is shown in ours.
    options.keepErrors = true;
    gMainWin.HpglPlot = name;
    gMainWin.HpglDrawing = BaseName(ResolvePath(drawing));
    gMainWin.HpglConverter = GetProgramStarter().Start(converter, {"~Temp.PLT", gMainWin.HpglDrawing}, options);
    if (gMainWin.HpglConverter <= 0) MsgBox(kConverterNotStarted, vbOKOnly + vbExclamation, kSystemMessage);
}

}  // namespace qv
