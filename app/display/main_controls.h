#pragma once
// Greying the main window's controls around a long operation; the switch is
// gDisplay.MainControlsEnabled.

namespace qv {

void DisableMainControls();
void EnableMainControls();

}  // namespace qv
