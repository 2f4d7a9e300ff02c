#pragma once
// The probing windows as their models reach them through gScreen
// (app/screen.h).

namespace qv {

class CollectGeometryWindow;  // app/probe/collect_geometry_window.h
class FindEdgesWindow;        // app/probe/find_edges_window.h

// The collect-geometry window frmProbeCollectGeometry (gScreen.collectGeometry):
// a modeless window whose controls live in its model; the view shows them
// again when told they changed, runs the step-1 timer while the model says
// so, and calls the model's handlers.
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

// "Find Part Edges" frmFindEdges (gScreen.findEdges): modal, without an owner.
class FindEdgesView {
public:
    virtual ~FindEdgesView() = default;
    // Shows the loaded window until it closes (Exit, Esc or its close box;
    // never while a search runs: its close box then stops the search as a
    // key does). Runs the probe test's timer while window.c.TmrTextDetector
    // is enabled and hands every key to Form_KeyPress first.
    virtual void ShowModal(FindEdgesWindow& window) = 0;
    // The window's controls changed: the view shows them again.
    virtual void Changed() {}
    // Exit: the view closes the window.
    virtual void Close() {}
};

}  // namespace qv
