#pragma once
// The spindle speed dialog frmSpindleMsg ("Spindle Control"): the speed and
// direction asked before the spindle button starts a serial spindle drive.
// The view mirrors the fields and calls the handlers.
#include <cstdint>
#include <string>

namespace qv {

inline constexpr const char* kSpindleControlCaption = "Spindle Control";

class SpindleSpeedDialog {
public:
    // Form_Load: the last commanded speed (200 before any), Forward.
    void Load();
    // Sends the speed to the drive in use and records the direction; false
    // (the window stays open) when the TECO speed does not fit.
    bool cmdOK_Click();

    std::string txtSpecRpm;  // speed in RPM
    bool Forward = true;     // Option1(0) "Forward", else Option1(1) "Reverse"
};

// Shows the dialog modally over the main window; SpindleState holds the
// chosen direction (1, 2) after OK, is untouched after Cancel.
void ShowSpindleSpeedDialog();

}  // namespace qv
