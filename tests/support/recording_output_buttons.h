#pragma once
// The output buttons for tests: keeps the states 1..8 of gMachine.OutputState
// as the last change notice found them.
#include <vector>

#include "app/machine/state.h"
#include "app/machine/view.h"

namespace qv::test {

class RecordingOutputButtons : public OutputButtonsView {
public:
    void OutputStatesChanged() override {
        ++notices;
        shown.assign(gMachine.OutputState + 1, gMachine.OutputState + 9);
    }
    int notices = 0;
    std::vector<int16_t> shown;
};

}  // namespace qv::test
