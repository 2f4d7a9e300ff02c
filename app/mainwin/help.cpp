/*
 * Serves the two Help menu commands from files in the program folder, falling back step by step.
 * Each command first tries the PDF manual through gScreen.help; if that fails, the older files are
 * looked up, and a message appears when none is found.
 */
#include "app/mainwin/help.h"

#include "app/mainwin/help_view.h"
#include "app/mainwin/state.h"
#include "app/screen.h"
#include "platform/program_folder.h"

namespace qv {

namespace {

constexpr const char* kReaderAddress = "https://get.adobe.com/reader/";

// A help file of the program folder, or empty when it is not there.
std::string HelpFile(const char* name) {
    // The path is used only when the lookup reports a file, so callers can test for empty alone.
    bool isFile = false;
    const std::string path = FindInProgramFolder(name, &isFile);
    return isFile ? path : "";
}

// The older help files: the compiled HTML help only on the system tagged
// so, else the WinHelp file; else the message.
void OlderHelp(int htmlCommand, int winHelpCommand) {
    // The two viewers number their commands differently, so the caller passes one for each and the
    // file found decides which is used.
    const std::string chm = HelpFile(kHtmlHelpName);
    if (gMainWin.OSVersion == "WINVISTA" && !chm.empty()) {
        gScreen.help->OpenHelpFile(chm, htmlCommand);
        return;
    }
    const std::string hlp = HelpFile(kWinHelpName);
    if (!hlp.empty()) {
        gScreen.help->OpenHelpFile(hlp, winHelpCommand);
        return;
    }
    MsgBox("Unable to display Help Contents.", vbInformation, kSystemMessage);
}

// Refuses each request, so ShowPdfHelp returns false and the menu commands take their fallback.
class SilentHelp : public HelpView {
public:
    bool ShowPdf(const std::string&, int) override { return false; }
    bool OpenHelpFile(const std::string&, int) override { return false; }
};

}  // namespace

HelpView& SilentHelpView() {
    // Built on the first call and kept until the program ends, so the reference stays valid.
    static SilentHelp view;
    return view;
}

bool ShowPdfHelp(const std::string& topic) {
    const std::string manual = HelpFile(kManualName);
    if (manual.empty()) return false;
    // Only the exact text "Contents" opens page 2; another topic opens page 1.
    return gScreen.help->ShowPdf(manual, topic == "Contents" ? 2 : 1);
}

std::string NoManualQuestion() {
    const std::string crlf = "\r\n";
    return std::string("You need to have Adobe Reader(tm) installed on this PC to display the latest version of "
                       "Help.  ") +
           "You can install Adobe Reader with an installation CD or you can download the latest " +
           "version of Adobe Reader from the website :" + crlf + crlf + "\t" + kReaderAddress + crlf + crlf +
           "If you do not wish to install Adobe Reader now, you can still view an older version of " +
           "the Help file which may not describe newer features." + crlf + crlf +
           "Do you want to view an older version of Help ?";
}

void mnuHelpContents_Click() {
    if (ShowPdfHelp("Contents")) return;
    // Any answer but Yes ends the command without opening an older file.
    if (MsgBox(NoManualQuestion(), vbQuestion | vbYesNo, "Adober Reader Not Found !") != vbYes) return;
    OlderHelp(1, 3);
}

void mnuHelpSearch_Click() {
    if (ShowPdfHelp("Search")) return;
    // Unlike Contents, Search goes to the older files without asking.
    OlderHelp(2, 11);
}

}  // namespace qv
