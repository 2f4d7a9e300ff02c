#include "app/probe/probe_windows.h"

#include "app/plain_window.h"
#include "app/probe/collect_geometry_window.h"
#include "app/probe/view.h"
#include "app/screen.h"

namespace qv {

void ShowFindEdgesWindow() { ShowPlainWindow({"frmFindEdges", "Find Part Edges", PlainWindowMode::ModalUnowned}); }
void ShowCollectGeometryWindow() {
    CollectGeometryWindow& window = TheCollectGeometryWindow();
    if (!window.loaded) window.Form_Load();
    gScreen.collectGeometry->Show(window);
}

}  // namespace qv
