#include "app/program/run_state.h"

#include <string>

#include "app/display/main_controls.h"
#include "app/display/modal_status.h"
#include "app/display/state.h"
#include "app/display/status_bar.h"
#include "app/display/view.h"
#include "app/interp/state.h"
#include "app/mainwin/state.h"
#include "app/mainwin/view.h"
#include "app/program/program_store.h"
#include "app/screen.h"
#include "platform/clock.h"
#include "platform/paths.h"

namespace qv {

void ChangeIcon(int16_t state) {
    if (state != 1 && state != 2) return;
    gDisplay.RunButtonState = state;
    // Step-Run waits while a run is shown as running, and for as long as
    // edit mode is on, whatever ended the command before: leaving edit mode
    // gives it back.
    ToolbarButton(17).Enabled = state == 1 && !EditModeOn() ? -1 : 0;
    gScreen.display->DisplayChanged();
    gScreen.shell->MainWindowChanged();
}

const char* RunButtonToolTip() { return gDisplay.RunButtonState == 2 ? "Stop Execution" : "Start Execution"; }

bool RunShownAsRunning() { return gDisplay.RunButtonState == 2; }

void CleanUp(int16_t reload) {
    DisplayState& d = gDisplay;
    d.ProgressBar1.Visible = 0;
    DeleteTemp2Dat();
    SetStatusText(2, "STATUS: Idle");
    UpdateModeDisplay();
    // The working copy of the run goes back into the editor in place of the
    // line window: the work file itself, never a program of the operator's
    // that shares its name in any letter case.
    if (reload != 0 && IsWorkingCopy(gInterp.CncFilePath)) {
        PumpEvents();
        gScreen.editor->SetTextFromFile(ResolveFolders(gInterp.CncFilePath));
        PumpEvents();
    }
    gInterp.ProgramRunning = 0;
    EnableMainControls();
    for (int i = 1; i <= 5; ++i) d.LineWindow[i].clear();
    ChangeIcon(1);
    d.ProgressBar1.Visible = 0;
    Control(ControlId::sbStatusBar).Visible = -1;
    gScreen.display->DisplayChanged();
}

}  // namespace qv
