#include "app/display/run_state.h"

#include "app/display/main_controls.h"
#include "app/display/state.h"
#include "app/display/status_bar.h"
#include "app/display/view.h"
#include "app/interp/state.h"
#include "app/screen.h"

namespace qv {

void ChangeIcon(int16_t state) {
    if (state != 1 && state != 2) return;
    gDisplay.RunButtonState = state;
    gScreen.display->DisplayChanged();
}

const char* RunButtonToolTip() { return gDisplay.RunButtonState == 2 ? "Stop Execution" : "Start Execution"; }

bool RunShownAsRunning() { return gDisplay.RunButtonState == 2; }

void CleanUp(int16_t /*reload*/) {
    // The editor and the saved working copy come with the main window's
    // editor; until then there is nothing to reload.
    SetStatusText(2, "STATUS: Idle");
    gInterp.ProgramRunning = 0;
    EnableMainControls();
    ChangeIcon(1);
}

}  // namespace qv
