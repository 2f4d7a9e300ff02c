#include "app/probe/probe_windows.h"

#include "app/plain_window.h"

namespace qv {

void ShowFindEdgesWindow() { ShowPlainWindow({"frmFindEdges", "Find Part Edges", PlainWindowMode::ModalUnowned}); }
void ShowCollectGeometryWindow() {
    ShowPlainWindow({"frmProbeCollectGeometry", "Collect Geometry", PlainWindowMode::Modeless});
}

}  // namespace qv
