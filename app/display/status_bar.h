#pragma once
// The main window's status bar sbStatusBar as the logic writes it; its panel
// texts live in gDisplay.sbStatusBarPanels.
#include <cstdint>
#include <string>

namespace qv {

// Sets one panel and tells the view; the "STATUS: " texts go to panel 2.
void SetStatusText(int16_t panel, const std::string& text);
// The text a panel shows ("" for a panel never set).
std::string StatusText(int16_t panel);

}  // namespace qv
