#pragma once
// The main window's status bar sbStatusBar as the logic writes it; its panel
// texts live in gDisplay.sbStatusBarPanels.
#include <cstdint>
#include <string>

namespace qv {

// Sets one panel and tells the view; the "STATUS: " texts go to panel 2.
// While the read-out shows a lost board's last reported position,
// "STATUS: Idle" says so instead (kLastReportedStatus, readout.h).
void SetStatusText(int16_t panel, const std::string& text);
// The text a panel shows ("" for a panel never set).
std::string StatusText(int16_t panel);
// Shows or hides the progress bar over the status bar, and shows the status
// bar in either case (also when the operator had hidden it), so that a
// counting wait can be seen.
void ShowProgressBar(int16_t visible);

}  // namespace qv
