#pragma once
// The new-position dialog frmNewToolPos ("Enter New Tool Position Values:"):
// the operator declares where the tool stands; the machine position becomes
// the typed values, the work offsets 0, and the controller's counters are
// loaded with it. Created afresh for each showing.
#include <string>

namespace qv {

inline constexpr const char* kNewToolPosCaption = "Enter New Tool Position Values:";

class NewToolPosDialog {
public:
    // Form_Activate: the machine position into the boxes (" 1.5", "-2").
    void Activate();
    // "&Accept": true when the dialog closes; false when a position cannot
    // be given to the counters (reported; nothing changes, nothing is sent).
    bool cmdAccept_Click();

    // The controls.
    std::string txtNewToolXPos, txtNewToolYPos, txtNewToolZPos, txtNewToolAPos;
    std::string focus = "txtNewToolXPos";
};

// Control > "&Set New Position" once the controller link is prepared.
void OpenNewToolPos();

}  // namespace qv
