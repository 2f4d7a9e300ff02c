#pragma once
// The Help menu: the manual qvkwn_manual.pdf of the program folder in the PDF
// window, else the older help files, else a message.
#include <string>

namespace qv {

inline constexpr const char* kManualName = "qvkwn_manual.pdf";
inline constexpr const char* kHtmlHelpName = "qvkwn.chm";
inline constexpr const char* kWinHelpName = "qvkwn.hlp";
inline constexpr const char* kPdfHelpCaption = "QVKWN PDF Help";

// The manual at its contents (page 2) or its first page ("Search"); false
// when there is no manual or it cannot be shown.
bool ShowPdfHelp(const std::string& topic);

// The question asked when there is no manual to show.
std::string NoManualQuestion();

// Help > "&Contents" (F1, the toolbar's Help) and "&Search For Help On...".
void mnuHelpContents_Click();
void mnuHelpSearch_Click();

}  // namespace qv
