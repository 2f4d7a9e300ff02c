/*
 * Builds the version texts from the three constants: the label and the caption pad the revision to
 * three digits, the marker line writes it plain.
 */
#include "app/mainwin/version.h"

#include "app/vb/vb.h"

namespace qv {

namespace {
std::string MajorMinor() { return std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor); }
// 6 becomes "006".
std::string Revision3() { return vb::Format(kVersionRevision, "000"); }
}  // namespace

std::string VersionLabel() { return "Version " + MajorMinor() + "." + Revision3(); }

std::string MainWindowCaption() { return "Quarvik Pro 2014 - Version " + MajorMinor() + "." + Revision3(); }

std::string TermsMarkerLine() { return "QVKWN " + MajorMinor() + "." + std::to_string(kVersionRevision); }

}  // namespace qv
