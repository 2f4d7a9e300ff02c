// Accept of the machine-parameter dialog: the controls back into the
// parameter set in the order the controller and the drive links need, the
// links restarted as the new settings require, the main window brought up to
// date, and the dialog unloaded.
#include <cmath>

#include "app/config/state.h"
#include "app/config/unit_conversion.h"
#include "app/display/modal_status.h"
#include "app/display/readout.h"
#include "app/display/restore_graphics.h"
#include "app/display/tool_image.h"
#include "app/hooks.h"
#include "app/link/controller_startup.h"
#include "app/link/counter_reads.h"
#include "app/link/qb710_startup.h"
#include "app/link/speed_limits.h"
#include "app/link/state.h"
#include "app/machine/outputs.h"
#include "app/machine/spindle_drives.h"
#include "app/machine/state.h"
#include "app/params/param_dialog.h"
#include "app/params/param_fields.h"
#include "app/screen.h"
#include "app/vb/vb.h"

namespace qv {

namespace {

// Applies, in table order, the rows whose acceptStep equals step. cmdGlobalApply_Click asks for
// steps 3, 4, 5, 8, 10 and 15 to 23, so a row given another number would not be stored by Accept.
void AcceptRows(MachParamDialog& dialog, int step, bool unitsSwitched) {
    for (const FieldRow& row : FieldTable())
        if (row.acceptStep == step) AcceptField(dialog, row, unitsSwitched);
}

// Whether the backlash boxes or directions differ from the stored ones.
bool BacklashChanged(const MachParamDialog& dialog) {
    const MachineParameterSet& p = gParams;
    const struct {
        const char* axis;
        float value;
        int16_t dir;
    } axes[] = {{"X", p.XBacklash, p.XBacklashDir}, {"Y", p.YBacklash, p.YBacklashDir},
                {"Z", p.ZBacklash, p.ZBacklashDir}, {"A", p.ABacklash, p.ABacklashDir}};
    for (const auto& a : axes) {
        const std::string axis = a.axis;
        if (!dialog.c("txt" + axis + "backlash").filled) continue;
        // The A direction is compared only when a stored one exists: with ABacklashDir 0, a
        // selected optAbackPlus is no change. For X, Y and Z a stored 1 with the minus option
        // selected is one.
        const bool dirCounts = axis != "A" || a.dir != 0;
        if (dirCounts && ((dialog.Selected("opt" + axis + "backPlus") && a.dir != 1) ||
                          (dialog.Selected("opt" + axis + "backNeg") && a.dir != -1)))
            return true;
        // Parsed to float, the stored type, so that an untouched value compares equal; text that
        // does not parse counts as unchanged.
        const vb::Checked<float> v = vb::ValSingle(dialog.c("txt" + axis + "backlash").text);
        if (v.ok() && v.value != a.value) return true;
    }
    return false;
}

}  // namespace

void MachParamDialog::cmdGlobalApply_Click() {
    MachineParameterSet& p = gParams;
    MachineState& m = gMachine;
    SetMousePointer(vbHourglass);
    enabled = false;
    Changed();

    // Units, and the lengths converted when they changed.
    p.PrevUnits = vb::UCase(p.Units);
    if (c("optUnitsInch").filled) p.Units = Selected("optUnitsInch") ? "I" : "M";
    // PrevUnits was put in upper case above, so a stored "i" with inch selected is no switch.
    // Going from "I" to "M" converts the stored lengths before any row is accepted.
    const bool unitsSwitched = vb::UCase(p.Units) != p.PrevUnits;
    if (unitsSwitched) ConvertAll();
    // Origins.
    const int16_t x = p.XOrigin, y = p.YOrigin, z = p.ZOrigin;
    AcceptRows(*this, 3, unitsSwitched);
    // Decided while x, y and z still hold the origins from before step 3; the redraw itself waits
    // until the other settings are in place.
    const bool redrawWanted = unitsSwitched || x != p.XOrigin || y != p.YOrigin || z != p.ZOrigin;
    AcceptRows(*this, 4, unitsSwitched);
    // Controller port and rate, flags, spindle port and drive values.
    if (c("lstCOMPort").filled) {
        const std::string& port = c("lstCOMPort").text;
        // For the ports COM1 to COM8 that Form_Load can list, the last character is the number:
        // "COM3" gives 3. "USB" ends in a letter and gives 0, which LoadSetupParams shows as "USB"
        // again.
        p.ControllerComPort = port.empty() ? p.ControllerComPort : static_cast<int16_t>(vb::Val(port.substr(port.size() - 1)));
    }
    if (c("lstBaudRate").filled)
        if (const auto baud = vb::ValInt32(c("lstBaudRate").text); baud.ok()) p.ControllerBaud = baud.value;
    AcceptRows(*this, 5, unitsSwitched);
    if (c("lst2COMPort").filled)
        if (const auto port = vb::ValInt16(c("lst2COMPort").text); port.ok()) p.SpindleComPort = port.value;

    // The spindle link, judged on the selections before this Accept.
    const bool serial = Ticked("ChkSerialSpindle");
    // A running link is closed when serial control is off, the other drive is chosen or
    // gearChanged is set. BrisanoSelected and TecoSelected must still hold the old choice here.
    if (p.BrisanoSelected == 1 && m.BrisanoConnected == 1 &&
        (!serial || Selected("opt7300CV") || gearChanged)) {
        brCloseSpindleDrive();
    } else if (p.TecoSelected != 0 && (!serial || Selected("optBR100") || gearChanged)) {
        Teco7300_CloseComm();
        // Cleared so that the check after the controller's start opens the link again if this
        // drive is still selected.
        m.TecoConnected = 0;
    }
    if (c("ChkSerialSpindle").filled) {
        // Selected is 1 for one drive and -1 for the other; the tests in this method are "== 1"
        // and "!= 0" to match.
        p.BrisanoSelected = serial && Selected("optBR100") ? 1 : 0;
        p.TecoSelected = serial && Selected("opt7300CV") ? -1 : 0;
    }
    if (c("cmbSpindleBaud").filled) p.SpindleBaud = c("cmbSpindleBaud").text;
    if (c("cmbSpindleSettings").filled) p.SpindleSettings = c("cmbSpindleSettings").text;

    // The controller: closed and started again with the new settings.
    AcceptRows(*this, 8, unitsSwitched);
    // Taken before the port is closed and started again, so the start-position block below runs
    // only when the board goes from not in use to in use.
    const bool startPositionWanted = vb::UCase(p.ControllerType) == "QB710" && gLink.QB710InUse == 0;
    if (gLink.QB710InUse != 0) CloseControllerPort();
    AcceptRows(*this, 10, unitsSwitched);
    gLink.ControllerStatus = InitControllerCard(p.ControllerType, p.CardAddress, 0);
    if (startPositionWanted && gLink.QB710InUse != 0) {
        gHooks.mainCommand(MainCommand::InitAsStart);
        ReadCounters();
        UpdateDRO(1);
    }
    if (m.BrisanoConnected == 0 && p.BrisanoSelected == 1) {
        m.BrisanoConnected = brInitComm(p.SpindleComPort, p.SpindleBaud.c_str(), p.SpindleSettings.c_str());
    } else if (m.TecoConnected == 0 && p.TecoSelected != 0) {
        m.TecoConnected = Teco7300_InitComm(p.SpindleComPort, p.SpindleBaud.c_str(), p.SpindleSettings.c_str());
    }

    p.SetupChanged = -1;
    CheckMachType();
    AcceptRows(*this, 15, unitsSwitched);
    // The coolant is taken as off: the output is switched to match.
    m.CoolantState = 0;
    NewIsControl(2, 0);
    for (int step = 16; step <= 20; ++step) AcceptRows(*this, step, unitsSwitched);

    // Compares the boxes with gParams, so it has to run before the rows that store the backlash.
    if (BacklashChanged(*this))
        MsgBox("You will need to restart Quarvik in order for the new Backlash values to take effect.",
               vbExclamation + vbOKOnly, "Restart Quarvik");
    for (int step = 21; step <= 23; ++step) AcceptRows(*this, step, unitsSwitched);

    UpdateModeDisplay();
    if (vb::UCase(p.MachineType) == "MILL") LoadToolImage(m.CurrentTool, MainPicture::Image2);
    SendSpeedLimits();
    if (redrawWanted) RestoreGraphics(0);
    SetMousePointer(vbDefault);
    enabled = true;
    // Unload announces the change itself, so the view learns of the restored enabled flag and the
    // closing together.
    Unload();
}

}  // namespace qv
