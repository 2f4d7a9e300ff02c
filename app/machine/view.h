#pragma once
// The main window's output buttons as the output logic drives them through
// gScreen.outputButtons (app/screen.h). The states live in gMachine.OutputState.

namespace qv {

class OutputButtonsView {
public:
    virtual ~OutputButtonsView() = default;
    // gMachine.OutputState changed: the buttons show their icons and tool tips again.
    virtual void OutputStatesChanged() = 0;
};

}  // namespace qv
