#pragma once
// The view of the speeds-and-feeds window frmCuttingSpeed, reached through
// gScreen.cuttingSpeed (app/screen.h).

namespace qv {

class CuttingSpeedWindow;  // app/wizards/feeds_window.h

class CuttingSpeedView {
public:
    virtual ~CuttingSpeedView() = default;
    // Shows the window beside the main window and returns at once (a second
    // call brings the open one forward). The view mirrors the model, calls
    // its handlers as the operator works it, and calls Unload when it closes.
    virtual void Show(CuttingSpeedWindow& window) = 0;
};

}  // namespace qv
