#pragma once
// The controller outputs as the main window shows them.

namespace qv {

// Brings the icons and tool tips of every output button up to date with the
// output states.
void RefreshOutputIcons();

}  // namespace qv
