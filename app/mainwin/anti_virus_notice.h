#pragma once
// The anti-virus notice frmAntiVirus of the start-up: on the older systems
// anti-virus software disturbs the motor timing. Its check box silences it
// for good by writing "No_Msg" as the second line of os.dat.

namespace qv {

inline constexpr const char* kAntiVirusCaption = " Anti-Virus Software Detected!";
inline constexpr const char* kAntiVirusLines[] = {
    "Due to precise motor control timing, anti-virus software", "may not be used simultaneously with this program.",
    "Please verify that anti-virus is disabled then close and", "re-run this program."};
inline constexpr const char* kAntiVirusCheckCaption = "My anti-virus is disabled, skip this message in the future";

// Loads the notice beside the splash window and shows it modally.
void ShowAntiVirusNotice();
// OK, and the close box: with the box checked rewrites os.dat as its tag and
// "No_Msg". Acts only once per showing. When os.dat cannot be found, read or
// written the notice closes all the same and says nothing more this run.
void AntiVirusOk_Click();

}  // namespace qv
