/*
 * Looks up the picture and tool tip of an output button by its place in the window, reading them
 * from gMachine.OutputButtons.
 */
#include "app/machine/output_icons.h"

#include "app/machine/state.h"

namespace qv {

namespace {

const OutputButton* InWindowOrder(int button) {
    // Maps window place to table index: place 5 is the chuck, ahead of aux 3.
    static const OutputButtonIndex order[kOutputButtons] = {kSpindleButton, kCoolantButton, kVacuumButton,
                                                            kAux1Button,    kAux2Button,    kChuckButton,
                                                            kAux3Button,    kAux4Button};
    // Null here becomes an empty string in both callers.
    if (button < 0 || button >= kOutputButtons) return nullptr;
    return &gMachine.OutputButtons[order[button]];
}

}  // namespace

std::string OutputButtonPicture(int button) {
    const OutputButton* b = InWindowOrder(button);
    return b ? b->Picture : "";
}

std::string OutputButtonToolTip(int button) {
    const OutputButton* b = InWindowOrder(button);
    return b ? b->ToolTip : "";
}

}  // namespace qv
