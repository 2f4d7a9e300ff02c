#pragma once
// The main window's display controls for tests: records each change notice as
// a line ("Changed"); the state shown is gDisplay itself, the read-out's
// captions made as the window makes them when it shows them.
#include <string>
#include <vector>

#include "app/display/readout.h"
#include "app/display/view.h"

namespace qv::test {

class RecordingDisplayView : public DisplayView {
public:
    void DisplayChanged() override {
        ShowReadout();
        calls.push_back("Changed");
    }
    std::vector<std::string> calls;
};

}  // namespace qv::test
