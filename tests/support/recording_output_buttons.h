#pragma once
// The output buttons for tests: keeps the states 1..8 of gMachine.OutputState
// and what the buttons show as the last change notice found them.
#include <string>
#include <vector>

#include "app/machine/drive_state.h"
#include "app/machine/state.h"
#include "app/machine/view.h"

namespace qv::test {

class RecordingOutputButtons : public OutputButtonsView {
public:
    void OutputStatesChanged() override {
        ++notices;
        shown.assign(gMachine.OutputState + 1, gMachine.OutputState + 9);
        buttons.assign(gMachine.OutputButtons, gMachine.OutputButtons + kOutputButtonCount);
    }
    // The output frame's captions as the spindle links set them.
    void OutputFrameChanged() override { frameCaptions.push_back(gDrives.OutputsFrameCaption); }
    int notices = 0;
    std::vector<std::string> frameCaptions;
    std::vector<int16_t> shown;
    std::vector<OutputButton> buttons;
};

}  // namespace qv::test
