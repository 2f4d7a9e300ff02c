#pragma once
// The main window's display controls for tests: records each change notice as
// a line ("Changed") and each paint at once with what it painted; the state
// shown is gDisplay itself, the read-out's captions made as the window makes
// them when it shows them.
#include <string>
#include <vector>

#include "app/display/readout.h"
#include "app/display/state.h"
#include "app/display/view.h"

namespace qv::test {

class RecordingDisplayView : public DisplayView {
public:
    void DisplayChanged() override {
        ShowReadout();
        calls.push_back("Changed");
    }
    // What a paint at once put on the screen: the status line (panel 2) and
    // the spindle's RPM, as "Painted <panel 2> | <lblRpmStat>".
    void PaintNow() override {
        ShowReadout();
        const auto it = gDisplay.sbStatusBarPanels.find(2);
        const std::string status = it == gDisplay.sbStatusBarPanels.end() ? std::string() : it->second;
        calls.push_back("Painted " + status + " | " + gDisplay.lblRpmStat);
    }
    std::vector<std::string> calls;
};

}  // namespace qv::test
