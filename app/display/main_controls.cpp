#include "app/display/main_controls.h"

namespace qv {

namespace {
bool g_enabled = true;
}

void DisableMainControls() { g_enabled = false; }
void EnableMainControls() { g_enabled = true; }
bool MainControlsEnabled() { return g_enabled; }

}  // namespace qv
