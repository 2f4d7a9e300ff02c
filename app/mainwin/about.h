#pragma once
// The About window frmAbout ("Application Information").

namespace qv {

inline constexpr const char* kAboutCaption = "Application Information";
inline constexpr const char* kAboutTitle = "Quarvik Pro   2014";
inline constexpr const char* kAboutDescription =
    "Milling Machine Control and CNC Program Verification for Microsoft Windows (tm) Based PC's";

// Help > "&About Quarvik Pro...": fills the window and shows it modally.
void mnuHelpAbout_Click();
// The window's load: the program's version and the controller software's
// revision. A card driver is asked ("?") only when a controller is connected.
void LoadAbout();

}  // namespace qv
