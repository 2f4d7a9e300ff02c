#pragma once
// The probing windows as their models reach them through gScreen
// (app/screen.h).

namespace qv {

class FindEdgesWindow;  // app/probe/find_edges_window.h

// "Find Part Edges" frmFindEdges (gScreen.findEdges): modal, without an owner.
class FindEdgesView {
public:
    virtual ~FindEdgesView() = default;
    // Shows the loaded window until it closes (Exit, Esc or its close box;
    // never while a search runs). Runs the probe test's timer while
    // window.c.TmrTextDetector is enabled and hands every key to
    // Form_KeyPress first.
    virtual void ShowModal(FindEdgesWindow& window) = 0;
    // The window's controls changed: the view shows them again.
    virtual void Changed() {}
    // Exit: the view closes the window.
    virtual void Close() {}
};

}  // namespace qv
