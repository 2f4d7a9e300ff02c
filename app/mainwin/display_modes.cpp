/*
 * Switches between drawing moves and sending them to the controller. The option clicks lead to
 * SwitchTo, which ends the run, clears the offsets, sets the two mode flags and then refreshes
 * everything that depends on them. The machine modes pass a controller check first and also go
 * through InitMachineMode, which takes the targets from the machine position. CheckProgMode lets
 * other commands ask for machine mode and switch to it on the way.
 */
#include "app/mainwin/display_modes.h"

#include <string>

#include "app/config/error_handler.h"
#include "app/config/state.h"
#include "app/display/modal_status.h"
#include "app/display/readout.h"
#include "app/display/state.h"
#include "app/display/tool_path.h"
#include "app/display/view.h"
#include "app/interp/simulation.h"
#include "app/interp/state.h"
#include "app/link/run_control.h"
#include "app/link/state.h"
#include "app/machine/spindle_drives.h"
#include "app/screen.h"
#include "platform/paths.h"
#include "platform/program_folder.h"

namespace qv {

namespace {

constexpr int16_t kDrawPanel = 3, kMachinePanel = 4;

// A picture of the program folder into a status-bar panel; a missing file
// leaves the panel's previous picture.
void ShowPanelPicture(int16_t panel, const char* file) {
    gConfig.FilePathBuf = ProgramFolder() + "\\" + file;
    bool isFile = false;
    const std::string path = FindInProgramFolder(file, &isFile);
    if (isFile) gDisplay.sbStatusBarPictures[panel] = path;
}

void SetTargets(float x, float y, float z, float a) {
    gLink.XTarget = x;
    gLink.YTarget = y;
    gLink.ZTarget = z;
    gLink.ATarget = a;
}

void SwitchTo(OperatingMode mode) {
    DisplayState& d = gDisplay;
    // The run is ended before the flags and offsets change, so the switch starts with the old mode
    // still in force.
    StopRun();
    // What a simulation did stays in the simulation: the machine goes on
    // from what it left, whatever was simulated since.
    if (mode != OperatingMode::Graphic) ForgetTheSimulation();
    // Cleared before the refresh, which adds the offsets to the machine position: in Both, mxpos 5
    // then gives an XTarget of 5.
    gLink.XOffset = gLink.YOffset = gLink.ZOffset = gLink.AOffset = 0;
    switch (mode) {
        case OperatingMode::Graphic:
            d.MachineMode = 0;
            d.GraphicsMode = 1;
            ShowPanelPicture(kDrawPanel, "graph.ico");
            // Only Graphic sets its targets here, from the drawn position; the machine modes get
            // theirs in InitMachineMode.
            SetTargets(d.XGraphPos, d.YGraphPos, d.ZGraphPos, d.AGraphPos);
            break;
        case OperatingMode::Machine:
            d.MachineMode = 1;
            d.GraphicsMode = 0;
            ShowPanelPicture(kDrawPanel, "nograph.ico");
            break;
        case OperatingMode::Both:
            d.MachineMode = 1;
            d.GraphicsMode = 1;
            ShowPanelPicture(kDrawPanel, "graph.ico");
            break;
    }
    if (d.MachineMode == 1) {
        ShowPanelPicture(kMachinePanel, "mach.ico");
        // Needs the flags set above, since it picks its panel picture by MachineMode.
        InitMachineMode();
    } else {
        ShowPanelPicture(kMachinePanel, "nomach.ico");
    }
    RefreshModeDisplay();
    // In Machine mode RefreshModeDisplay returns before its own read-out update, so this call is
    // needed there.
    UpdateDRO(1);
}

void MachineOptionClick(OperatingMode mode) {
    if (gLink.ControllerStatus == 0) {
        ShowOfflineMessage();
        // This goes directly to SwitchTo without another controller check, and it is a full
        // switch: the run is stopped and the offsets cleared even if Graphic was already selected.
        optGraphicsMode_Click();
        return;
    }
    SwitchTo(mode);
}

}  // namespace

OperatingMode SelectedMode() {
    // MachineMode is tested first, so Graphic is also the answer when both flags are 0.
    if (gDisplay.MachineMode == 0) return OperatingMode::Graphic;
    return gDisplay.GraphicsMode == 0 ? OperatingMode::Machine : OperatingMode::Both;
}

void optGraphicsMode_Click() { SwitchTo(OperatingMode::Graphic); }
void optMachineMode_Click() { MachineOptionClick(OperatingMode::Machine); }
void optMachandGraphMode_Click() { MachineOptionClick(OperatingMode::Both); }

std::optional<int16_t> CheckProgMode() {
    if (gLink.ControllerStatus == 0) {
        ShowOfflineMessage();
        return 0;
    }
    // Offered only after the controller check above, because without a controller the switch would
    // end in Graphic mode.
    if (gDisplay.MachineMode == 0) {
        if (MsgBox("This feature requires Machine Mode.  Turn on Machine Mode?", vbOKCancel, kSystemMessage) !=
            vbOK)
            return std::nullopt;
        optMachineMode_Click();
        return 1;
    }
    return 1;
}

void RefreshModeDisplay() {
    gInterp.CheckMode = 0;
    UpdateModeDisplay();
    // In Machine mode alone the work ends here, leaving the targets as InitMachineMode set them.
    if (gDisplay.GraphicsMode == 0) return;
    // Only Both passes this test, since Machine alone has returned. Graphic keeps the targets it
    // already has, so the marker is drawn at the simulated position.
    if (gDisplay.MachineMode != 0)
        SetTargets(gLink.mxpos + gLink.XOffset, gLink.mypos + gLink.YOffset, gLink.mzpos + gLink.ZOffset,
                   gLink.mapos + gLink.AOffset);
    ShowToolPosition();
    UpdateDRO(1);
}

void InitMachineMode() {
    ShowPanelPicture(kMachinePanel, gDisplay.MachineMode != 0 ? "mach.ico" : "nomach.ico");
    gInterp.CheckMode = 0;
    ConnectSpindleDrive();
    // The plain machine position, without offsets; SwitchTo has already set those to 0.
    SetTargets(gLink.mxpos, gLink.mypos, gLink.mzpos, gLink.mapos);
    ShowToolPosition();
    // The block words are copied from the targets just set, so both start out at the machine
    // position rather than at values left from the previous mode.
    gInterp.XParam = gLink.XTarget;
    gInterp.YParam = gLink.YTarget;
    gInterp.ZParam = gLink.ZTarget;
    gInterp.AParam = gLink.ATarget;
    UpdateModeDisplay();
}

}  // namespace qv
