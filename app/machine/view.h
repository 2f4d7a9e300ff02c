#pragma once
// The main window's output buttons as the output logic drives them through
// gScreen.outputButtons (app/screen.h). What they show lives in
// gMachine.OutputButtons, the output states in gMachine.OutputState.

namespace qv {

class OutputButtonsView {
public:
    virtual ~OutputButtonsView() = default;
    // The buttons' pictures, tool tips or output states changed: the buttons
    // show them again.
    virtual void OutputStatesChanged() = 0;
    // The output frame's caption (gDrives.OutputsFrameCaption) changed: the
    // frame shows it and repaints at once.
    virtual void OutputFrameChanged() {}
};

}  // namespace qv
