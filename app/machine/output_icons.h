#pragma once
// What each output button shows for its output's state: a picture from the
// program folder and a tool tip. The buttons stand in this order:
// cmdSpindleCtrl, cmdCoolantCtrl, cmdVacuumCtrl, cmdAux1Ctrl, cmdAux2Ctrl,
// cmdChuckCtrl, cmdAux3Ctrl, cmdAux4Ctrl.
#include <string>

namespace qv {

inline constexpr int kOutputButtons = 8;

// The picture's file name ("out1-on.ico"), without a folder.
std::string OutputButtonPicture(int button);
std::string OutputButtonToolTip(int button);

}  // namespace qv
