#pragma once
// The pictures and tool tips of the main window's output buttons, and the
// torch picture of a plasma table.
#include <string>

#include "app/machine/state.h"

namespace qv {

struct MachineParameterSet;

// What one button shows for the role state words: its picture file (written
// "\name", in the program folder) and its tool tip. The coolant button's
// follow the machine type's texts.
struct OutputButtonLook {
    std::string picture;
    std::string toolTip;
};
OutputButtonLook OutputIndicatorLook(OutputButtonIndex button, const MachineState& m, const MachineParameterSet& p);

// Every button from the role state words: the "on" or "off" picture of the
// program folder and its tool tip (the coolant button's follow the machine
// type).
void RefreshOutputIcons();

// One button: FilePathBuf takes the picture's path (program folder +
// `pictureFile`, which begins with "\"), the button the picture and tip.
void SetOutputButton(OutputButtonIndex button, const std::string& pictureFile, const std::string& toolTip);

// On a TORCH machine with the drawing shown: Picture3 shows "torchon.gif"
// while output 2 is on, else "torchoff.gif".
void UpdateTorchIcon();

}  // namespace qv
