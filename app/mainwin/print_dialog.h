#pragma once
// The print dialog frmPrintDialog ("Print Options"): prints or previews the
// part program's file as it is on disk, the work area's picture, or both.
// It keeps its choice and font size while it is loaded.
#include <string>
#include <vector>

#include "app/mainwin/print_pages.h"

namespace qv {

inline constexpr const char* kPrintDialogCaption = "Print Options";
inline constexpr const char* kScreenPictureName = "scrnpic.bmp";

// The sizes offered in the font size box.
const std::vector<std::string>& PrintFontSizes();

class PrintDialog {
public:
    void cmdPrint_Click();
    void cmdPrnPreview_Click();
    // Closed with its close box.
    void Unload();

    bool loaded = false;
    PrintChoice choice = PrintChoice::Code;
    std::string cboFontSize = "12";

private:
    // What the pages show; false when a file could not be read or written
    // (reported when `report`).
    bool Content(PrintContent& content, bool report);
};

PrintDialog& ThePrintDialog();

// File > Print and the toolbar's Print button: the dialog, beside the main window.
void mnuFilePrint_Click();

}  // namespace qv
