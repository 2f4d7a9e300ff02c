#pragma once
// The DXF import window frmDXF ("DXF View / Import"): opens a drawing,
// shows it, takes the conversion's parameters and writes the part program;
// then the after-conversion window offers to re-size the material and load
// the program. One window object serves every opening: it keeps the last
// DXF folder, the drawing and the conversion state.
//
// Opening a drawing and converting it do not touch the current program's
// names (CncFilePath, CncFileName): the drawing's and the output's names
// stay here until the after-conversion window loads the new program.
#include <string>

#include "app/wizards/dxf/dxf_conversion.h"
#include "app/wizards/dxf/dxf_drawing.h"

namespace qv {

inline constexpr const char* kDxfImportCaption = "DXF View / Import";

class DxfImportWindow {
public:
    // Form_Load: the boxes by machine type, then the open step. False when
    // nothing was opened: the window closes at once.
    bool Form_Load();
    // "Open .DXF File".
    void cmdOpenDXF_Click();
    // "Zoom +", "Zoom -".
    void cmdZoomIn_Click() { DXFReader1.ZoomIn(); }
    void cmdZoomOut_Click() { DXFReader1.ZoomOut(); }
    // The Z-axis box's tick changed: the depth box follows it.
    void chkZAxis_Click() { txtZdepthEnabled = chkZAxis; }
    // "Convert to G-code". The window stays open unless the conversion
    // completed (unloadRequested).
    void cmdGenGCode_Click();

    DxfDrawing DXFReader1;
    DxfConversion conversion;
    // The controls.
    bool chkTorch = false, chkZAxis = false, chkAutoAlign = true;
    std::string txtZdepth = ".03", txtDXFfeedRate = "10";
    bool txtZdepthEnabled = false;
    // A conversion is running: the window takes no clicks.
    bool converting = false;
    // The window is to close (after a completed conversion).
    bool unloadRequested = false;

    // The opened drawing: its name without folder and extension (the save
    // dialog's name), its name with extension, its folder.
    std::string DXFfilename, dxfFileTitle, lastDxfFolder;
    // The part program the last conversion wrote: path and name.
    std::string outputPath, outputName;
};

// The one window object of the program's run.
DxfImportWindow& TheDxfImportWindow();

// File > "&Import .DXF": frmDXF modal over the main window.
void ShowDxfImport();

}  // namespace qv
