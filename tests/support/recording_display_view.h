#pragma once
// The main window's display controls for tests: records each change notice as
// a line ("Changed"); the state shown is gDisplay itself.
#include <string>
#include <vector>

#include "app/display/view.h"

namespace qv::test {

class RecordingDisplayView : public DisplayView {
public:
    void DisplayChanged() override { calls.push_back("Changed"); }
    std::vector<std::string> calls;
};

}  // namespace qv::test
