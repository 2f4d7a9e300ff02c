#pragma once
// What each output button of the main window shows, in the order the window
// stands them: cmdSpindleCtrl, cmdCoolantCtrl, cmdVacuumCtrl, cmdAux1Ctrl,
// cmdAux2Ctrl, cmdChuckCtrl, cmdAux3Ctrl, cmdAux4Ctrl. The looks themselves
// are set by RefreshOutputIcons (output_indicators.h).
#include <string>

namespace qv {

inline constexpr int kOutputButtons = 8;

// The picture's full path ("" before the first refresh) and the tool tip.
std::string OutputButtonPicture(int button);
std::string OutputButtonToolTip(int button);

}  // namespace qv
