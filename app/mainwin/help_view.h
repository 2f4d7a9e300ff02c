#pragma once
// The help windows, reached through gScreen.help (app/screen.h): the
// manual's PDF window frmPDFHelp and the other help files, which the
// system's own viewer shows.

#include <string>

namespace qv {

class HelpView {
public:
    virtual ~HelpView() = default;
    // Shows the PDF at the page (1 the first), maximised, beside the main
    // window, with the page thumbnails; false when it cannot be shown.
    virtual bool ShowPdf(const std::string& path, int page) = 0;
    // Opens a help file in the system's viewer: `command` 1 or 3 its
    // contents, 2 its index, 11 its finder. False when none could.
    virtual bool OpenHelpFile(const std::string& path, int command) = 0;
};

}  // namespace qv
