#include "app/machine/output_icons.h"

#include "app/config/state.h"
#include "app/machine/state.h"

namespace qv {

namespace {

struct Look {
    std::string picture, tip;
};

std::string WithoutBackslash(const std::string& name) { return !name.empty() && name[0] == '\\' ? name.substr(1) : name; }

Look Coolant(bool on) {
    const MachineParameterSet& p = gParams;
    const std::string& icon = on ? p.CoolantOnIcon : p.CoolantOffIcon;
    const std::string& text = on ? p.CoolantOnText : p.CoolantOffText;
    // Before a setup is loaded the machine counts as a mill.
    return {icon.empty() ? (on ? "cool-on.ico" : "cool-off.ico") : WithoutBackslash(icon),
            text.empty() ? (on ? "Coolant is ON" : "Coolant is OFF") : text};
}

Look Aux(int n, int16_t state) {
    const std::string number = std::to_string(n);
    return {"aux" + number + (state ? "-on.ico" : "-off.ico"), "AUX " + number + (state ? " is ON" : " is OFF")};
}

Look LookOf(int button) {
    const MachineState& m = gMachine;
    switch (button) {
        case 0: return {m.SpindleState ? "out1-on.ico" : "out1-off.ico", m.SpindleState ? "Spindle is ON" : "Spindle is OFF"};
        case 1: return Coolant(m.CoolantState != 0);
        case 2: return {m.VacuumState ? "out4-on.ico" : "out4-off.ico", m.VacuumState ? "Vacuum is ON" : "Vacuum is OFF"};
        case 3: return Aux(1, m.Aux1State);
        case 4: return Aux(2, m.Aux2State);
        case 5: return {m.ChuckState ? "out2-on.ico" : "out2-off.ico", m.ChuckState ? "Chuck is CLOSED" : "Chuck is OPEN"};
        case 6: return Aux(3, m.Aux3State);
        case 7: return Aux(4, m.Aux4State);
        default: return {};
    }
}

}  // namespace

std::string OutputButtonPicture(int button) { return LookOf(button).picture; }

std::string OutputButtonToolTip(int button) { return LookOf(button).tip; }

}  // namespace qv
