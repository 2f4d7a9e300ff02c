#pragma once
// The terms-of-use gate of the first start: the terms window
// frmTermsConditions shows TermCond.TXT from the program folder, and agreeing
// writes the marker qvkwn.tac there ("QVKWN 6.0.6"); without the marker the
// program ends. Without TermCond.TXT there is no gate.

namespace qv {

inline constexpr const char* kTermsCaption = "Dialog Caption";
inline constexpr const char* kTermsAgreeCaption = "I agree.";
inline constexpr const char* kTermsTitle = "Terms & Conditions";

// True when the program may go on: the marker exists, or there are no terms,
// or the operator agreed now.
bool TermsGatePasses();
// Loads the window (the terms text, or a message and the design text when
// TermCond.TXT cannot be read) and shows it modally.
void ShowTermsWindow();
// The check box: OK is enabled exactly while it is checked.
void chkAgree_Click(bool checked);
// OK: writes the marker. True when the window closes; when the marker cannot
// be written the operator is told why and the window stays open.
bool TermsOk_Click();

}  // namespace qv
