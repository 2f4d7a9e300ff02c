#include "app/display/main_controls.h"

#include "app/display/state.h"
#include "app/display/view.h"
#include "app/screen.h"

namespace qv {

namespace {
void SetMainControlsEnabled(int16_t enabled) {
    gDisplay.MainControlsEnabled = enabled;
    gScreen.display->DisplayChanged();
}
}  // namespace

void DisableMainControls() { SetMainControlsEnabled(0); }
void EnableMainControls() { SetMainControlsEnabled(-1); }

}  // namespace qv
