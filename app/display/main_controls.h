#pragma once
// Greying the main window's controls around a long operation.

namespace qv {

void DisableMainControls();
void EnableMainControls();
// False between DisableMainControls and EnableMainControls.
bool MainControlsEnabled();

}  // namespace qv
