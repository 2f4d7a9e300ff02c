#pragma once
// The main window's display controls as the display logic drives them
// through gScreen.display (app/screen.h): the status bar, the read-out, the
// machine-type and units indications and the controls greyed around long
// operations. Their texts and switches live in gDisplay; the view shows them
// again when told they changed. The work area's pictures are its picture
// boxes' own (gScreen.canvas, gScreen.ruler: app/display/work_area_pictures.h).

namespace qv {

class GridDialog;          // app/display/grid_dialog.h
class MaterialSizeDialog;  // app/mainwin/material_size.h

class DisplayView {
public:
    virtual ~DisplayView() = default;
    // gDisplay's window state changed: the view shows it again.
    virtual void DisplayChanged() = 0;
    // A wait that lets no window events run (an output's delay, a spindle
    // drive's speed watch) is counting in the status bar or the read-out:
    // the view shows gDisplay and paints it at once, without running the
    // event loop, so that no button, menu or timer handler runs meanwhile.
    virtual void PaintNow() {}
};

// The grid dialog frmGridMenu and the material-size dialog frmBlankSize,
// shown modally over the main window: the view shows the model, calls its
// handlers as the operator works it and closes when Accept says so or the
// operator cancels.
class GridDialogView {
public:
    virtual ~GridDialogView() = default;
    virtual void ShowModal(GridDialog& dialog) = 0;
};

class MaterialSizeView {
public:
    virtual ~MaterialSizeView() = default;
    virtual void ShowModal(MaterialSizeDialog& dialog) = 0;
};

}  // namespace qv
