#pragma once
// The probing windows as their logic reaches them through gScreen
// (app/screen.h).
//
// The collect-geometry window frmProbeCollectGeometry (gScreen.collectGeometry):
// a modeless window whose controls live in its model, CollectGeometryWindow
// (app/probe/collect_geometry_window.h); the view shows them again when told
// they changed, runs the step-1 timer while the model says so, and calls the
// model's handlers.

namespace qv {

class CollectGeometryWindow;

class CollectGeometryView {
public:
    virtual ~CollectGeometryView() = default;
    // Shows the window beside the main window (brings it forward when it is
    // shown already); the view calls Form_Unload when it closes.
    virtual void Show(CollectGeometryWindow& window) = 0;
    // The model's controls changed: the view shows them again.
    virtual void Changed() = 0;
    // Closes the window (Cancel); the view then calls Form_Unload.
    virtual void Close() = 0;
};

CollectGeometryView& SilentCollectGeometryView();

}  // namespace qv
