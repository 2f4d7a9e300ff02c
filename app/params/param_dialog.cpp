/*
 * Holds the machine-parameter dialog as named controls in a map, without drawing anything itself.
 * Form_Load fills the port lists, loads the controls from gParams step by step and then takes a
 * snapshot; operator input comes in through Select, SetCheck, SetText and ChooseItem, which also
 * run the matching click logic. Changed tells the view to show the state again.
 * ShowMachParamDialog ties it together: load, show modally, unload.
 */
#include "app/params/param_dialog.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/config/error_handler.h"
#include "app/display/state.h"
#include "app/display/view.h"
#include "app/display/machine_indications.h"
#include "app/display/tool_image.h"
#include "app/display/tool_marker.h"
#include "app/display/work_area_redraw.h"
#include "app/link/qb710_startup.h"
#include "app/link/speed_limits.h"
#include "app/machine/outputs.h"
#include "app/machine/state.h"
#include "app/mainwin/state.h"
#include "app/mainwin/view.h"
#include "app/manual/state.h"
#include "app/params/param_fields.h"
#include "app/params/password_store.h"
#include "app/params/setup_commands.h"
#include "app/params/state.h"
#include "app/params/view.h"
#include "app/screen.h"
#include "app/vb/vb.h"
#include "platform/keys.h"
#include "platform/program_folder.h"
#include "platform/serial_port.h"

namespace qv {

// The order fixes the tab numbers, counted from 1, that TabStrip1_Click tests: 3 is Speeds, 6 Jog
// Keys and 7 Backlash. kPageTitles runs in the same order.
const char* const kTabCaptions[kTabCount] = {"Machine", "Controller", "Speeds", "Axis", "Limits", "Jog Keys",
                                             "Backlash", "Advanced", "Serial Spindle", "Outputs", "Password"};
const char* const kPageTitles[kTabCount] = {" Machine: ",
                                            "Select a Controller",
                                            " Machine Control Speeds ",
                                            " Axis Control Parameters: ",
                                            "Axis Limit Sensors",
                                            " Jog Key Assignments: ",
                                            "Backlash Compensation",
                                            " Advanced ",
                                            " Serial Spindle Control: ",
                                            " Outputs: ",
                                            "Parameter Settings Access Password"};

namespace {

const char* const kAxes[4] = {"X", "Y", "Z", "A"};

// A port is listed when its device is there and may be opened for reading
// and writing; it is not opened, so no modem line moves on a connected device.
bool PortUsable(int n) {
    const std::string path = SerialDevicePath(n);
    struct stat st{};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode) &&
           ::access(path.c_str(), R_OK | W_OK) == 0;
}

bool Held(int key) { return (GetKeyState(key) & kKeyDown) != 0; }

// Adds a stored value the list does not offer, such as "COM5" while that device is unplugged, so
// that the setting stays visible and selected. Marking the control filled lets Accept read it
// back.
void EnsureItem(DialogControl& list, const std::string& item) {
    if (std::find(list.items.begin(), list.items.end(), item) == list.items.end()) list.items.push_back(item);
    list.text = item;
    list.filled = true;
}

}  // namespace

MachParamDialog::MachParamDialog() {
    for (const FieldRow& row : FieldTable()) {
        if (row.kind != FieldKind::Options) {
            // The lookup alone is enough: the non-const c() creates a control that does not exist
            // yet.
            c(row.control);
            continue;
        }
        std::vector<std::string> group;
        for (const FieldOption& o : row.options) group.push_back(o.control);
        // Each option maps to its whole group, itself included, so Select can clear the group from
        // any member.
        for (const FieldOption& o : row.options) groupOf_[o.control] = group;
    }
    groupOf_["optBR100"] = groupOf_["opt7300CV"] = {"optBR100", "opt7300CV"};
    c("optBR100").value = -1;  // selected at design time
    // Offered only once a TECO drive is connected.
    c("cmdWriteVFDSettings").enabled = false;
    c("lblToolChgClearance").text = "Extra Clearance";
    for (const char* a : {"X", "Y", "Z"}) c(std::string("fra") + a + "Backlash").text = std::string(a) + "-Backlash";
    c("fraABacklash").text = "A-Backlash";
    c("lblWait").text = "Please Wait !";
    c("lblWait").visible = false;
}

// Creates the control on first use, so a mistyped name quietly makes a new one instead of failing.
// The const form below returns a shared default control for an unknown name and adds nothing.
DialogControl& MachParamDialog::c(const std::string& name) { return controls_[name]; }

const DialogControl& MachParamDialog::c(const std::string& name) const {
    static const DialogControl none;
    const auto it = controls_.find(name);
    return it == controls_.end() ? none : it->second;
}

void MachParamDialog::Changed() { gScreen.machParam->DialogChanged(); }

void MachParamDialog::Select(const std::string& option) {
    DialogControl& chosen = c(option);
    // An option that is already selected runs none of the enabling below. LoadSetupParams
    // therefore sets some of the enabled states again after its rows.
    if (chosen.value != 0) return;
    const auto it = groupOf_.find(option);
    // The loop clears the chosen option too, so its -1 is set afterwards.
    if (it != groupOf_.end())
        for (const std::string& other : it->second) c(other).value = 0;
    chosen.value = -1;
    if (option == "optQB710" || option == "optMARV" || option == "optKORV") {
        const bool qb = option == "optQB710";
        // The port, rate and contouring controls belong to the QB710, the base address to the
        // cards. The four jog resolutions and the tap-steps box likewise take turns being visible.
        for (const char* name : {"lstCOMPort", "Label1", "lstBaudRate", "Label8", "chkUseContinuousContouring"})
            c(name).enabled = qb;
        for (const char* name : {"txtBaseAddress", "lblControllerAddr"}) c(name).enabled = !qb;
        if (!qb) c("optMARV").enabled = c("optKORV").enabled = true;
        for (const char* name : {"txtJogTapSteps", "Label29"}) c(name).visible = !qb;
        for (int i = 1; i <= 4; ++i) {
            c("txtjogres" + std::to_string(i)).visible = qb;
            c("lblres" + std::to_string(i)).visible = qb;
        }
    } else if (option == "optAxis4none" || option == "optAxis4rotary" || option == "optAxis4spindle") {
        const bool none = option == "optAxis4none", spindle = option == "optAxis4spindle";
        c("lblAxis4RPM").enabled = c("txtStepsPerDegRPM").enabled = !none;
        c("lblSpindleSC").enabled = c("txtHomeSpeedpotSteps").enabled = spindle;
        if (spindle) c("chkSpindlePulseMode").enabled = true;
    } else if (option == "optBR100") {
        optBR100_Click();
    } else if (option == "opt7300CV") {
        opt7300CV_Click();
    } else {
        // The option's name is matched against each axis: "optXplus" or "optXminus" enables
        // txtXlimit and its label, "optXnone" disables them. An option that fits no axis passes
        // through unchanged.
        for (const char* a : kAxes) {
            const std::string axis = a;
            if (option != "opt" + axis + "plus" && option != "opt" + axis + "minus" && option != "opt" + axis + "none")
                continue;
            const bool on = option != "opt" + axis + "none";
            c("txt" + axis + "limit").enabled = c("lbl" + axis + "limit").enabled = on;
        }
    }
    // Applied last, so the lock holds whichever branch ran.
    if (lockTapSteps_)
        for (const char* name : {"lblMPlexRes", "txtJogTapSteps", "txtMultiplexRes"}) c(name).enabled = false;
}

void MachParamDialog::SetCheck(const std::string& box, int16_t value) {
    DialogControl& check = c(box);
    // The click logic runs only on a real change, and after the new value is stored, since the
    // handlers read it from the control. Code that needs the handler regardless calls it directly,
    // as LoadSetupParams does for ChkSerialSpindle.
    if (check.value == value) return;
    check.value = value;
    if (box == "ChkToolChgUseZ") ChkToolChgUseZ_Click();
    else if (box == "chkUseChords") chkUseChords_Click();
    else if (box == "ChkSerialSpindle") ChkSerialSpindle_Click();
    else if (box == "chkDisablePW") chkDisablePW_Click();
}

void MachParamDialog::SetText(const std::string& box, const std::string& text) {
    DialogControl& control = c(box);
    const bool changed = control.text != text;
    control.text = text;
    if (box == "txtPW" || box == "txtPW2")
        if (control.text.size() > static_cast<size_t>(kPasswordBoxLength)) control.text.resize(kPasswordBoxLength);
    if (changed && box == "txtSelFile") txtSelFile_Change(0);
}

void MachParamDialog::ChooseItem(const std::string& list, const std::string& item) {
    DialogControl& control = c(list);
    // Stored first, because lstCOMPort_Click reads the control's text.
    control.text = item;
    if (list == "lstCOMPort") lstCOMPort_Click();
}

void MachParamDialog::lstCOMPort_Click() {
    const bool usb = c("lstCOMPort").text == "USB";
    c("lstBaudRate").enabled = c("Label8").enabled = !usb;
}

void MachParamDialog::ChkToolChgUseZ_Click() {
    c("lblToolChgClearance").text = c("ChkToolChgUseZ").value != 0 ? "Absolute Z-Position" : "Extra Clearance";
}

void MachParamDialog::chkUseChords_Click() {
    const bool on = c("chkUseChords").value == 1;
    c("lblChordsPerCircle").enabled = c("txtChordsPerCircle").enabled = on;
}

void MachParamDialog::LoadSetupParams() {
    MachineParameterSet& p = gParams;
    const auto rows = [&](int step) {
        for (const FieldRow& row : FieldTable())
            if (row.loadStep == step) LoadField(*this, row);
    };
    // Each step has three parts: the special cases before the rows, the table rows with that
    // loadStep, and the states that depend on them. Moving a row to another step changes what is
    // already loaded when those parts run.
    for (int step = 1; step <= 15; ++step) {
        if (step == 3) {
            // A stored port below 1 stands for USB; 3 becomes "COM3".
            EnsureItem(c("lstCOMPort"), p.ControllerComPort < 1 ? "USB" : "COM" + std::to_string(p.ControllerComPort));
            lstCOMPort_Click();
            EnsureItem(c("lst2COMPort"), p.SpindleComPort < 1 ? "1" : std::to_string(p.SpindleComPort));
            EnsureItem(c("lstBaudRate"), p.ControllerBaud < 9600 ? "9600" : std::to_string(p.ControllerBaud));
        } else if (step == 10) {
            // The page's controls follow the box at every load, also when
            // the box already showed that value and so runs no click.
            c("ChkSerialSpindle").value = p.TecoSelected != 0 || p.BrisanoSelected == 1 ? 1 : 0;
            ChkSerialSpindle_Click();
            if (p.BrisanoSelected != 0) Select("optBR100");
            else c("optBR100").value = 0;
            if (p.TecoSelected != 0) Select("opt7300CV");
            else c("opt7300CV").value = 0;
            c("ChkSerialSpindle").filled = c("optBR100").filled = c("opt7300CV").filled = true;
        } else if (step == 13) {
            EnsureItem(c("cmbSpindleBaud"), p.SpindleBaud.empty() ? "9600" : p.SpindleBaud);
            // Only the first letter decides, in either case: "e,7,1" selects "E,7,1", while an
            // empty or other setting falls back to "N,8,1".
            const char first = p.SpindleSettings.empty() ? ' ' : vb::UCaseChar(p.SpindleSettings[0]);
            EnsureItem(c("cmbSpindleSettings"), first == 'E' ? "E,7,1" : first == 'O' ? "O,7,1" : "N,8,1");
        } else if (step == 15) {
            SendSpeedLimits();
        }
        rows(step);
        if (step == 2) {
            // Repeated here because Select returns early if the controller option was already
            // selected.
            const bool qb = Selected("optQB710");
            for (const char* name : {"lstCOMPort", "lstBaudRate", "Label1", "Label8", "chkUseContinuousContouring"})
                c(name).enabled = qb;
            c("txtBaseAddress").enabled = c("lblControllerAddr").enabled = !qb;
        } else if (step == 7) {
            // Runs after this step's rows because it reads optMill and optTorch, and may write the
            // machine type back to gParams.
            CheckMachType();
            // The coolant is taken as off: the output is switched to match.
            gMachine.CoolantState = 0;
            NewIsControl(2, 0);
        } else if (step == 8) {
            for (const char* a : kAxes)
                if (Selected(std::string("opt") + a + "none"))
                    c(std::string("txt") + a + "limit").enabled = c(std::string("lbl") + a + "limit").enabled = false;
        } else if (step == 11) {
            chkUseChords_Click();
        } else if (step == 12) {
            if (Selected("optAxis4none")) {
                c("chkSpindlePulseMode").enabled = true;
                for (const char* name : {"txtMultiplexRes", "txtHomeSpeedpotSteps", "txtStepsPerDegRPM", "lblSpindleSC",
                                         "lblAxis4RPM"})
                    c(name).enabled = false;
            } else {
                for (const char* name : {"chkSpindlePulseMode", "txtHomeSpeedpotSteps", "txtStepsPerDegRPM",
                                         "lblMPlexRes", "lblSpindleSC", "lblAxis4RPM"})
                    c(name).enabled = true;
            }
            // The branch above can enable lblMPlexRes again, so the lock follows it. Form_Load
            // sets the lock only after its own load, which makes this matter when parameters are
            // loaded again.
            if (lockTapSteps_)
                for (const char* name : {"lblMPlexRes", "txtJogTapSteps", "txtMultiplexRes"}) c(name).enabled = false;
        }
    }
    Changed();
}

void MachParamDialog::OfferOnlyCancel() {
    loadFailed_ = true;
    for (const char* name : {"cmdGlobalApply", "cmdGlobalSave", "cmdSaveAs", "cmdSetDefaults", "cmdLoad",
                             "cmdLoadDefaults"})
        c(name).enabled = false;
}

// Works in both directions: a selected option sets the stored type, then the stored type selects
// the option. With neither selected the stored text stays, and anything but "MILL", an empty text
// included, selects optTorch.
void MachParamDialog::CheckMachType() {
    MachineParameterSet& p = gParams;
    if (Selected("optMill")) p.MachineType = "MILL";
    else if (Selected("optTorch")) p.MachineType = "TORCH";
    const bool mill = vb::UCase(p.MachineType) == "MILL";
    if (mill) Select("optMill");
    else Select("optTorch");
    // A nonzero result is reported, and the redraw below still runs.
    if (const int error = RefreshMachineIndications())
        ErrorHandler(static_cast<int16_t>(error), "machParam.CheckMachType ( )", vb::ErrorDescription(error));
    if (mill) LoadToolImage(gMachine.CurrentTool, MainPicture::Image2);
    RedrawMillScreen();
    ShowToolPosition();
}

void MachParamDialog::JogResolution_LostFocus(int n) {
    const std::string box = "txtjogres" + std::to_string(n);
    const double v = vb::Val(c(box).text);
    // With no steps per revolution or no screw pitch there is no step length, and the typed value
    // stays.
    if (gParams.XStepsPerRev * gParams.XScrewPitch == 0) return;  // nothing to snap to
    const double snapped = SnapToXSteps(v);
    // A result that is not finite leaves the box as typed.
    if (std::isfinite(snapped)) SetText(box, vb::PlainNumber(snapped));
}

bool MachParamDialog::SelectsAllOnFocus(const std::string& box) {
    // Built once, on the first call. The loop adds 24 names to the fixed ones, from "txtDelayOn1"
    // to "txtOutputName8".
    static const std::vector<std::string> boxes = [] {
        std::vector<std::string> b = {"txtXbacklash", "txtYbacklash", "txtZbacklash", "txtAbacklash", "txtBaseAddress",
                                      "txtFastJS", "txtSlowJS", "txtRS", "txtRM", "txtMU", "txtHomeSpeedpotSteps",
                                      "txtStepsPerDegRPM", "txtMultiplexRes", "txtToolChgClearance", "txtJKXright",
                                      "txtJKXleft", "txtJKYin", "txtJKYout", "txtJKZup", "txtJKZdown", "txtJKAplus",
                                      "txtJKAminus", "txtJogTapSteps", "txtXlimit", "txtYlimit", "txtZlimit",
                                      "txtXLSP", "txtYLSP", "txtZLSP", "txtXLSPR", "txtYLSPR", "txtZLSPR"};
        for (int i = 1; i <= 8; ++i)
            for (const char* f : {"txtDelayOn", "txtDelayOff", "txtOutputName"}) b.push_back(f + std::to_string(i));
        return b;
    }();
    return std::find(boxes.begin(), boxes.end(), box) != boxes.end();
}

void MachParamDialog::txtSelFile_Change(int widthTwips) {
    const std::string& text = c("txtSelFile").text;
    if (text.empty() || widthTwips <= 0) return;
    // Width per character picks the font size: 3000 twips over 15 characters give 200 and size 10,
    // over 8 characters 375 and size 12, over 20 characters 150 and size 8. A result that rounds
    // to 0 keeps the current size.
    const long r = std::lround(static_cast<double>(widthTwips) / static_cast<double>(text.size()));
    if (r >= 301) selFileFontSize = 12;
    else if (r >= 171) selFileFontSize = 10;
    else if (r >= 1) selFileFontSize = 8;
}

std::vector<std::string> MachParamDialog::SetupFileList() const {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code passed in, a folder that cannot be opened gives an empty list instead of
    // an exception.
    for (const auto& entry : std::filesystem::directory_iterator(ProgramFolder(), ec)) {
        const std::string name = entry.path().filename().string();
        // The ending matches in any letter case, and a file named just ".qvs" is left out by the
        // length test.
        if (name.size() > 4 && vb::LCase(name.substr(name.size() - 4)) == ".qvs" && entry.is_regular_file(ec))
            names.push_back(name);
    }
    // Plain character order: capitals sort before small letters, so "Zeta.qvs" comes ahead of
    // "alpha.qvs".
    std::sort(names.begin(), names.end());
    return names;
}

void MachParamDialog::TabStrip1_Click(int tab) {
    if (tab < 1 || tab > kTabCount) return;
    // Worked out on entering the page, so the pictures follow codes typed into the boxes since the
    // last visit.
    if (tab == 6) LoadJKpics();
    page = tab;
    if (tab == 3) {
        // Pages 3 and 7 depend on options chosen on other pages, so their states and captions are
        // set again each time they open.
        const bool qb = Selected("optQB710");
        for (const char* name : {"txtFastJS", "txtSlowJS", "Label16", "Label17"}) c(name).enabled = !qb;
    } else if (tab == 7) {
        const char* unit = Selected("optUnitsMetric") ? " (MM)" : " (In)";
        for (const char* a : {"X", "Y", "Z"}) c(std::string("fra") + a + "Backlash").text = std::string(a) + "-Backlash" + unit;
        c("fraABacklash").text = "A-Backlash (Deg)";
        c("fraABacklash").enabled = Selected("optAxis4rotary");
    }
    Changed();
}

void MachParamDialog::Form_Load() {
    MachineParameterSet& p = gParams;
    gearChanged = false;
    // The main window's trace chords, read by their modifiers.
    const int held = (Held(VK_SHIFT) ? vbShiftMask : 0) | (Held(VK_CONTROL) ? vbCtrlMask : 0) |
                     (Held(VK_MENU) ? vbAltMask : 0);
    // The comparison is exact: Ctrl+Shift sets only the board flag, and holding all three keys
    // sets none. Each load rewrites the three flags, so opening the dialog without the keys clears
    // them.
    gManual.CommLogBoard = held == (vbCtrlMask | vbShiftMask) ? 1 : 0;
    gManual.CommLogSpindle = held == (vbCtrlMask | vbAltMask) ? 1 : 0;
    gManual.CommLogDriver = held == (vbAltMask | vbShiftMask) ? 1 : 0;
    DialogControl& ports = c("lstCOMPort");
    ports.items = {"USB"};
    DialogControl& spindlePorts = c("lst2COMPort");
    spindlePorts.items.clear();
    for (int n = 1; n <= 8; ++n) {
        if (!PortUsable(n)) continue;
        ports.items.push_back("COM" + std::to_string(n));
        // The controller's stored port is not offered for the spindle; LoadSetupParams still adds
        // it if it is the stored spindle port.
        if (n != p.ControllerComPort) spindlePorts.items.push_back(std::to_string(n));
    }
    c("lstBaudRate").items = {"9600", "19200", "38400", "57600", "115200"};
    c("cmbSpindleBaud").items = {"4800", "9600", "19200", "38400"};
    c("cmbSpindleSettings").items = {"N,8,1", "E,7,1", "O,7,1"};
    // The lists must be filled by now: EnsureItem appends stored values to them, and a later
    // assignment would drop these.
    LoadSetupParams();
    ShowCurrentName();
    SaveSetupSnapshot();
    // Copied after the load, which can itself change gParams through CheckMachType.
    snapshot_ = p;
    snapshotFolder_ = gParamsEditor.CurrentSetupFolder;
    SetCheck("chkDisablePW", PasswordSet() ? 0 : 1);
    page = 1;
    if (vb::UCase(p.ControllerType) == "QB710") {
        lockTapSteps_ = true;
        for (const char* name : {"lblMPlexRes", "txtJogTapSteps", "txtMultiplexRes"}) c(name).enabled = false;
    }
    // Needs the loaded boxes and the X step values, so it follows LoadSetupParams.
    for (int n = 1; n <= 4; ++n) JogResolution_LostFocus(n);
    Changed();
}

void MachParamDialog::Form_QueryUnload() {
    RedrawMillScreen();
    ShowToolPosition();
}

void MachParamDialog::Form_Unload() {
    MenuItemState& track = Menu(MenuId::mnuViewTrackTool);
    if (vb::UCase(gParams.ControllerType) == "QB710") {
        track.Visible = -1;
    } else {
        // Hiding the menu item also clears its tick, the tracking flag and the picture, so
        // tracking cannot stay on with no menu item to end it.
        track.Visible = 0;
        track.Checked = 0;
        gDisplay.TrackTool = 0;
        gDisplay.Image3Visible = 0;
        gScreen.display->DisplayChanged();
    }
    gScreen.shell->MainWindowChanged();
    WipeText(c("txtPW").text);
    WipeText(c("txtPW2").text);
}

void MachParamDialog::Unload() {
    // Accept unloads the dialog, and ShowMachParamDialog calls this again once the modal window
    // returns. The flag makes the teardown run once and is set before Changed, so the view sees
    // it.
    if (unloaded) return;
    Form_QueryUnload();
    Form_Unload();
    unloaded = true;
    Changed();
}

void ShowMachParamDialog() {
    MachParamDialog dialog;
    dialog.Form_Load();
    gScreen.machParam->ShowModal(dialog);
    // Covers a window that closed without unloading; after an Accept it does nothing.
    dialog.Unload();
}

}  // namespace qv
