/*
 * Carries out the print dialog's commands on one shared PrintDialog. A click gathers the chosen
 * parts into a PrintContent, ComposePages breaks it into pages and the printer device prints or
 * previews them. Printing ends by unloading the dialog, which resets its settings, while a preview
 * only hides it and keeps them.
 */
#include "app/mainwin/print_dialog.h"

#include "app/config/work_files.h"
#include "app/config/error_handler.h"
#include "app/config/state.h"
#include "app/display/status_bar.h"
#include "app/interp/state.h"
#include "app/mainwin/print_view.h"
#include "app/screen.h"
#include "app/vb/vb.h"
#include "platform/atomic_write.h"
#include "platform/clock.h"
#include "platform/devices.h"
#include "platform/paths.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"

namespace qv {

namespace {

constexpr const char* kPrintProc = "frmPrintDialog.cmdPrint_Click ( )";
constexpr int kErrPrinter = 482;

}  // namespace

const std::vector<std::string>& PrintFontSizes() {
    static const std::vector<std::string> sizes{"6",  "8",  "10", "12", "14", "16", "18", "20",
                                                "22", "24", "26", "28", "36", "48", "72"};
    return sizes;
}

PrintDialog& ThePrintDialog() {
    static PrintDialog dialog;
    return dialog;
}

void mnuFilePrint_Click() {
    PrintDialog& dialog = ThePrintDialog();
    dialog.loaded = true;
    gScreen.printDialog->Show(dialog);
}

// The model goes back to its defaults (Code, size "12", not loaded) before the view is told to
// close.
void PrintDialog::Unload() {
    *this = PrintDialog{};
    gScreen.printDialog->Unload();
}

// CodeAndGraphic passes through both blocks below, the other choices through one. Without `report`
// a part that fails stays empty and the result is still true.
bool PrintDialog::Content(PrintContent& c, bool report) {
    c.choice = choice;
    c.size = PrintFontSize(cboFontSize);
    c.title = gInterp.ProgTitle;
    const DateTime now = GetClock().Now();
    c.date = vb::FormatDateTime(now, "Short Date");
    c.time = vb::FormatDateTime(now, "h:mm AM/PM");
    if (choice != PrintChoice::Code) {
        // The picture file is replaced whole or not at all.
        const std::string path = JoinPath(ProgramFolder(), kScreenPictureName);
        gConfig.FilePathBuf = path;
        std::string bmp;
        FileError error;
        // Without a picture to take, the file cannot be written: a file error.
        if (!gDevices.printer->WorkAreaPicture(bmp)) {
            error = {};
        } else if (WriteWorkFile(path, bmp, &error)) {
            c.picture = path;
        }
        // An empty path stands for both failures: no picture taken, or its file not written.
        if (c.picture.empty() && report) {
            ReportFileError(error, 75, kPrintProc);
            return false;
        }
    }
    if (choice != PrintChoice::Graphic) {
        gConfig.FilePathBuf = gInterp.CncFilePath;
        FileError error;
        if (!ReadTextLines(gInterp.CncFilePath, c.lines, &error)) {
            // Drops lines read before the failure, so that a preview shows no partial listing.
            c.lines.clear();
            if (report) {
                ReportFileError(error, 53, kPrintProc);
                return false;
            }
        }
    }
    return true;
}

void PrintDialog::cmdPrint_Click() {
    SetStatusText(2, "STATUS: Printing...");
    PrintContent content;
    if (gInterp.CncFilePath.empty()) {
        // The order matters: the printer is chosen before Content runs, so backing out there
        // writes no picture file and reports no error. A picture alone skips the choice of
        // printer. Every outcome ends in the idle status and Unload.
        MsgBox("No File in Memory to print!", vbExclamation, kSystemMessage);
    } else if ((choice == PrintChoice::Graphic || gDevices.printer->ChoosePrinter()) && Content(content, true)) {
        std::string error;
        if (!gDevices.printer->Print(ComposePages(content), error))
            ErrorHandler(kErrPrinter, kPrintProc, error.empty() ? vb::ErrorDescription(kErrPrinter) : error);
    }
    SetStatusText(2, "STATUS: Idle");
    Unload();
}

void PrintDialog::cmdPrnPreview_Click() {
    if (gInterp.CncFilePath.empty()) {
        MsgBox("No File in Memory to Preview!", vbExclamation, kSystemMessage);
    } else {
        PrintContent content;
        content.preview = true;
        // The result can be ignored, as Content without `report` returns only true.
        Content(content, false);
        gDevices.printer->Preview(ComposePages(content));
    }
    gScreen.printDialog->Hide();
}

}  // namespace qv

namespace qv {

namespace {
// Lets the print commands run with no window: the model changes as usual and nothing is shown.
class SilentPrintView : public PrintDialogView {
public:
    void Show(PrintDialog&) override {}
    void Hide() override {}
    void Unload() override {}
};
}  // namespace

PrintDialogView& SilentPrintDialogView() {
    static SilentPrintView view;
    return view;
}

}  // namespace qv
