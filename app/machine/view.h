#pragma once
// The main window's output buttons as the output logic drives them through
// gScreen.outputButtons (app/screen.h). What they show lives in
// gMachine.OutputButtons, the output states in gMachine.OutputState.

namespace qv {

class SpindleSpeedDialog;   // app/machine/spindle_speed_dialog.h
class SetToolLengthDialog;  // app/machine/set_tool_length.h

// The spindle speed dialog frmSpindleMsg (gScreen.spindleSpeedDialog).
class SpindleSpeedDialogView {
public:
    virtual ~SpindleSpeedDialogView() = default;
    // Shows the dialog modally over the main window; returns when it closed.
    virtual void ShowModal(SpindleSpeedDialog& dialog) = 0;
};

// "Length of Tool" frmSetToolLength (gScreen.setToolLength), opened from the
// jog window.
class SetToolLengthView {
public:
    virtual ~SetToolLengthView() = default;
    // Shows the dialog modally; returns when OK stored a length or the
    // operator cancelled.
    virtual void ShowModal(SetToolLengthDialog& dialog) = 0;
};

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
