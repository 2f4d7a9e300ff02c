#include "app/wizards/dxf/dxf_final_window.h"

#include "app/config/error_handler.h"
#include "app/config/state.h"
#include "app/display/resize.h"
#include "app/display/tool_marker.h"
#include "app/display/work_area_setup.h"
#include "app/hooks.h"
#include "app/interp/state.h"
#include "app/program/program_loader.h"
#include "app/vb/vb.h"
#include "app/wizards/dxf/dxf_import_window.h"

namespace qv {

DxfFinalWindow::DxfFinalWindow(DxfImportWindow& owner) : owner_(owner) {
    lblCreateMsg = owner.outputName + " created.";
}

bool DxfFinalWindow::cmdOK_Click() {
    if (chkResizePart) {
        const DxfDrawing& d = owner_.DXFReader1;
        const auto x = vb::CSng((static_cast<double>(d.maxx) - d.minx) * 1.1);
        const auto y = vb::CSng((static_cast<double>(d.maxy) - d.miny) * 1.1);
        if (!x.ok() || !y.ok()) {
            ErrorHandler(vb::kErrOverflow, "frmDXFfinal.cmdOK_Click ( )", vb::ErrorDescription(vb::kErrOverflow));
            return false;
        }
        gParams.PartDimX = x.value;
        gParams.PartDimY = y.value;
        int16_t noRedraw = 0;
        MillSetupScreen(noRedraw);
        ShowToolPosition();
    }
    if (chkAutoLoadPP) {
        // The program in the editor is not given up unasked.
        if (!gHooks.askSaveChanges()) return false;
        // The new program's names take effect with its load, and only then.
        InterpState& s = gInterp;
        const std::string oldPath = s.CncFilePath, oldName = s.CncFileName;
        s.CncFilePath = owner_.outputPath;
        s.CncFileName = owner_.outputName;
        if (!LoadNewProgram()) {
            s.CncFilePath = oldPath;
            s.CncFileName = oldName;
            return false;
        }
        SetGcodeFileCaption(s.CncFileName);
        s.ProgTitle = s.CncFileName;
        // The editor holds what the conversion has just written: nothing of
        // it is unsaved, as after File > Open.
        s.LineEdited = 0;
        s.ProgSaved = -1;
    }
    return true;
}

}  // namespace qv
