#pragma once
// The after-conversion window frmDXFfinal ("DXF Auto-Select Features"):
// names the file written, re-sizes the material blank to the drawing and
// loads the new part program, as ticked.
#include <string>

namespace qv {

class DxfImportWindow;

inline constexpr const char* kDxfFinalCaption = "DXF Auto-Select Features";

class DxfFinalWindow {
public:
    explicit DxfFinalWindow(DxfImportWindow& owner);
    // "&OK": true when the window closes (an error keeps it open).
    bool cmdOK_Click();

    std::string lblCreateMsg;
    bool chkResizePart = true, chkAutoLoadPP = true;

private:
    DxfImportWindow& owner_;
};

}  // namespace qv
