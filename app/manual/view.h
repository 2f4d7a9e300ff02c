#pragma once
// The communication-log window CommLog as its logic drives it through
// gScreen.commLog (app/screen.h). Its boxes, the box shown and whether it is
// loaded and visible live in gManual.CommLog; the view shows them again when
// told they changed.

namespace qv {

class CommLogView {
public:
    virtual ~CommLogView() = default;
    // gManual.CommLog changed: the window shows it again.
    virtual void CommLogChanged() = 0;
};

}  // namespace qv
