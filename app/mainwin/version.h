#pragma once
// The program's version and the texts that show it.
#include <string>

namespace qv {

inline constexpr int kVersionMajor = 6, kVersionMinor = 0, kVersionRevision = 6;

// "Version 6.0.006": the revision with at least three digits.
std::string VersionLabel();
// The main window's caption: "Quarvik Pro 2014 - Version 6.0.006".
std::string MainWindowCaption();
// The terms marker's line: "QVKWN 6.0.6".
std::string TermsMarkerLine();

}  // namespace qv
