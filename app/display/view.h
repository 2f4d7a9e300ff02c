#pragma once
// The main window's display controls as the display logic drives them
// through gScreen.display (app/screen.h): the status bar, the read-out, the
// machine-type and units indications and the controls greyed around long
// operations. Their texts and switches live in gDisplay; the view shows them
// again when told they changed. The work area's pictures are its picture
// boxes' own (gScreen.canvas, gScreen.ruler: app/display/work_area_pictures.h).

namespace qv {

class DisplayView {
public:
    virtual ~DisplayView() = default;
    // gDisplay's window state changed: the view shows it again.
    virtual void DisplayChanged() = 0;
};

}  // namespace qv
