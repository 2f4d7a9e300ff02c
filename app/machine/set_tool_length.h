#pragma once
// "Length of Tool" (frmSetToolLength), opened from the jog window: the
// operator touches a tool off on the workpiece and records the Z counter as
// that tool's length. Tool 1 is the reference; every other length is relative
// to it, so tool 1 must be set first.
#include <string>

namespace qv {

inline constexpr const char* kSetToolLengthCaption = "Length of Tool";

class SetToolLengthDialog {
public:
    // Form_Load: lblMsg names the length that will be stored.
    void Load();
    // cmdOK: true when the length was stored and the form closes.
    bool cmdOK_Click();
    // cmdHelp: how tool lengths are set.
    void cmdHelp_Click();

    // The controls.
    std::string txtToolNum = "1";
    std::string lblMsg;
};

// Loads the dialog and shows it modally through gScreen.setToolLength.
void ShowSetToolLength();

}  // namespace qv
