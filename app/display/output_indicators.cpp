#include "app/display/output_indicators.h"

#include "app/config/state.h"
#include "app/display/program_pictures.h"
#include "app/display/state.h"
#include "app/display/torch_picture.h"
#include "app/display/view.h"
#include "app/machine/view.h"
#include "app/screen.h"
#include "app/vb/vb.h"

namespace qv {

namespace {

void Show(OutputButtonIndex button, const std::string& pictureFile, const std::string& toolTip) {
    gConfig.FilePathBuf = ProgramPicture(pictureFile);
    OutputButton& b = gMachine.OutputButtons[button];
    b.Picture = gConfig.FilePathBuf;
    b.ToolTip = toolTip;
}

}  // namespace

void SetOutputButton(OutputButtonIndex button, const std::string& pictureFile, const std::string& toolTip) {
    Show(button, pictureFile, toolTip);
    gScreen.outputButtons->OutputStatesChanged();
}

OutputButtonLook OutputIndicatorLook(OutputButtonIndex button, const MachineState& m, const MachineParameterSet& p) {
    const auto pick = [](bool on, const std::string& onFile, const std::string& onTip, const std::string& offFile,
                         const std::string& offTip) {
        return on ? OutputButtonLook{onFile, onTip} : OutputButtonLook{offFile, offTip};
    };
    // Before a setup is read the machine counts as a mill.
    const auto orMill = [](const std::string& text, const char* mill) { return text.empty() ? std::string(mill) : text; };
    switch (button) {
        case kSpindleButton:
            return pick(m.SpindleState > 0, "\\out1-on.ico", "Spindle is ON", "\\out1-off.ico", "Spindle is OFF");
        case kCoolantButton:
            return pick(m.CoolantState == 1, orMill(p.CoolantOnIcon, "\\cool-on.ico"),
                        orMill(p.CoolantOnText, "Coolant is ON"), orMill(p.CoolantOffIcon, "\\cool-off.ico"),
                        orMill(p.CoolantOffText, "Coolant is OFF"));
        case kChuckButton:
            return pick(m.ChuckState == 1, "\\out2-on.ico", "Chuck is CLOSED", "\\out2-off.ico", "Chuck is OPEN");
        case kAux1Button:
            return pick(m.Aux1State == 1, "\\aux1-on.ico", "AUX 1 is ON", "\\aux1-off.ico", "AUX 1 is OFF");
        case kAux2Button:
            return pick(m.Aux2State == 1, "\\aux2-on.ico", "AUX 2 is ON", "\\aux2-off.ico", "AUX 2 is OFF");
        case kAux3Button:
            return pick(m.Aux3State == 1, "\\aux3-on.ico", "AUX 3 is ON", "\\aux3-off.ico", "AUX 3 is OFF");
        case kAux4Button:
            return pick(m.Aux4State == 1, "\\aux4-on.ico", "AUX 4 is ON", "\\aux4-off.ico", "AUX 4 is OFF");
        case kVacuumButton:
            return pick(m.VacuumState == 1, "\\out4-on.ico", "Vacuum is ON", "\\out4-off.ico", "Vacuum is OFF");
        default: return {};
    }
}

void RefreshOutputIcons() {
    for (int b = 0; b < kOutputButtonCount; ++b) {
        const auto button = static_cast<OutputButtonIndex>(b);
        const OutputButtonLook look = OutputIndicatorLook(button, gMachine, gParams);
        Show(button, look.picture, look.toolTip);
    }
    gScreen.outputButtons->OutputStatesChanged();
}

void UpdateTorchIcon() {
    if (gDisplay.GraphicsMode == 0 || vb::UCase(gParams.MachineType) != "TORCH") return;
    // A picture that cannot be loaded leaves the ruler without one.
    ShowTorchPicture(gMachine.CoolantState == 1);
    gScreen.display->DisplayChanged();
}

}  // namespace qv
