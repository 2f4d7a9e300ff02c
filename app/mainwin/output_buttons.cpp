#include "app/link/stopping_keys.h"
#include "app/mainwin/output_buttons.h"

#include <optional>

#include "app/config/state.h"
#include "app/display/main_controls.h"
#include "app/display/output_indicators.h"
#include "app/interp/state.h"
#include "app/link/command_channel.h"
#include "app/link/state.h"
#include "app/machine/brisano_drive.h"
#include "app/machine/machine_windows.h"
#include "app/machine/outputs.h"
#include "app/machine/spindle.h"
#include "app/machine/spindle_drives.h"
#include "app/machine/state.h"
#include "app/machine/teco_drive.h"
#include "app/mainwin/display_modes.h"
#include "app/mainwin/state.h"
#include "app/mainwin/view.h"
#include "app/screen.h"
#include "platform/clock.h"

namespace qv {

namespace {

// How long the spindle button waits for a spindle dialog that is still
// shown after its modal show returned.
constexpr int kSpindleDialogPumps = 200;

// With the QB710 board a button is greyed while it acts, so that a second
// click cannot come in while the output settles.
class QB710Lock {
public:
    QB710Lock(ControlId button, bool onlyWhenIdle) : button_(button), onlyWhenIdle_(onlyWhenIdle) {
        active_ = ControllerIsQB710();
        if (!active_) return;
        Control(button_).Enabled = 0;
        gScreen.shell->MainWindowChanged();
    }
    ~QB710Lock() {
        if (!active_) return;
        if (onlyWhenIdle_ && gInterp.ProgramRunning != 0) return;
        Control(button_).Enabled = -1;
        gScreen.shell->MainWindowChanged();
    }
    QB710Lock(const QB710Lock&) = delete;
    QB710Lock& operator=(const QB710Lock&) = delete;

private:
    ControlId button_;
    bool onlyWhenIdle_;
    bool active_ = false;
};

bool OutputButtonsIdle() { return SelectedMode() == OperatingMode::Graphic || gMainWin.LoadingFile != 0; }

void Toggle(int16_t& flag) { flag = flag != 0 ? 0 : 1; }

void ToggleOutput(int16_t output) {
    NewIsControl(output, static_cast<int16_t>(1 - gMachine.OutputState[output]));
}

void StopSpindle() {
    gMachine.SpindleState = 0;
    gMachine.SpindleSpeed = 0;
    SetSpindleState(0);
}

// Coolant, vacuum and chuck: the flag, the pictures, the output.
void PlainOutputClick(ControlId button, int16_t& flag, int16_t output) {
    if (OutputButtonsIdle()) return;
    QB710Lock lock(button, button == ControlId::cmdCoolantCtrl);
    Toggle(flag);
    RefreshOutputIcons();
    ToggleOutput(output);
    if (button == ControlId::cmdCoolantCtrl) UpdateTorchIcon();
}

// Aux 1, 3 and 4: in pulse mode their output pulses the spindle's stop.
void AuxClick(ControlId button, int16_t& flag, int16_t output) {
    if (OutputButtonsIdle()) return;
    QB710Lock lock(button, false);
    Toggle(flag);
    RefreshOutputIcons();
    if (gParams.SpindlePulseMode != 0)
        StopSpindle();
    else
        ToggleOutput(output);
}

bool SerialDriveInUse() {
    return gParams.BrisanoSelected == 1 || (gParams.TecoSelected != 0 && gMachine.TecoConnected != 0);
}
bool BrisanoUp() { return BrisanoLinkUp(); }
bool TecoUp() { return TecoLinkUp(); }

// The spindle may be switched: machine mode, or a TECO drive run alone.
bool SpindleMaySwitch() {
    if (TecoUp() && gLink.ControllerStatus == 0) {
        if (gMachine.SpindleState != 0) return true;
        // Yes starts the spindle.
        const MachineAsks startsTheSpindle;
        return MsgBox("No controller is available.\r\n\r\nDo you want to operate the VFD only ?",
                      vbYesNo + vbExclamation, "Controller is OffLine") == vbYes;
    }
    return CheckProgMode() == std::optional<int16_t>(1);
}

void StartSerialSpindle() {
    ShowSpindleDialog();
    PumpEvents();
    PumpEvents();
    for (int i = 0; i < kSpindleDialogPumps && IsFormLoaded("frmSpindleMsg"); ++i) PumpEvents();
    MachineState& m = gMachine;
    if (m.SpindleState <= 0) return;
    NewIsControl(1, 1);
    if (BrisanoUp())
        brSpindleControl(m.SpindleState, gInterp.ProgramRunning != 0 ? -1 : 0);
    else if (TecoUp())
        Teco7300_StartSpindle(m.SpindleState, -1);
}

}  // namespace

void cmdSpindleCtrl_Click() {
    if (gMainWin.LoadingFile != 0) return;
    if (!SpindleMaySwitch()) return;
    QB710Lock lock(ControlId::cmdSpindleCtrl, true);
    MachineState& m = gMachine;
    if (!SerialDriveInUse()) {
        // A spindle running either way stops as M05 stops it: a toggle of
        // output 1 alone would start it forward beside a reverse one.
        if (m.SpindleState != 0) {
            StopSpindle();
        } else if (gParams.SpindlePulseMode != 0) {
            m.SpindleState = 1;
            SetSpindleState(1);
        } else {
            m.SpindleState = 1;
            ToggleOutput(1);
        }
    } else if (m.SpindleState != 0) {
        m.SpindleState = 0;
        m.SpindleSpeed = 0;
        // Output 5 as well: M04 ran the spindle in reverse through it.
        SwitchSpindleOutputs(0);
        if (BrisanoUp())
            brSpindleStop();
        else if (TecoUp())
            Teco7300_StopSpindle(int16_t{-1});
    } else {
        StartSerialSpindle();
    }
    RefreshOutputIcons();
}

void cmdCoolantCtrl_Click() { PlainOutputClick(ControlId::cmdCoolantCtrl, gMachine.CoolantState, 2); }
void cmdVacuumCtrl_Click() { PlainOutputClick(ControlId::cmdVacuumCtrl, gMachine.VacuumState, 3); }
void cmdChuckCtrl_Click() { PlainOutputClick(ControlId::cmdChuckCtrl, gMachine.ChuckState, 6); }
void cmdAux1Ctrl_Click() { AuxClick(ControlId::cmdAux1Ctrl, gMachine.Aux1State, 4); }
void cmdAux3Ctrl_Click() { AuxClick(ControlId::cmdAux3Ctrl, gMachine.Aux3State, 7); }
void cmdAux4Ctrl_Click() { AuxClick(ControlId::cmdAux4Ctrl, gMachine.Aux4State, 8); }

void cmdAux2Ctrl_Click() {
    if (OutputButtonsIdle()) return;
    QB710Lock lock(ControlId::cmdAux2Ctrl, false);
    Toggle(gMachine.Aux2State);
    RefreshOutputIcons();
    gMachine.SpindleState = 2;
    if (gParams.SpindlePulseMode != 0)
        SetSpindleState(2);
    else
        ToggleOutput(5);
}

}  // namespace qv
