#pragma once
// The main window's status bar sbStatusBar as the logic writes it; the view
// mirrors the panel texts.
#include <cstdint>
#include <string>

namespace qv {

// Sets one panel; the "STATUS: " texts go to panel 2.
void SetStatusText(int16_t panel, const std::string& text);
// The text a panel shows ("" for a panel never set).
std::string StatusText(int16_t panel);

}  // namespace qv
