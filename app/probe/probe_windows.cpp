/*
 * Opens the two probing windows, loading a window's model before its view shows it.
 */
#include "app/probe/probe_windows.h"

#include "app/plain_window.h"
#include "app/probe/collect_geometry_window.h"
#include "app/probe/find_edges_window.h"
#include "app/probe/view.h"
#include "app/screen.h"

namespace qv {

void ShowFindEdgesWindow() {
    FindEdgesWindow& window = TheFindEdgesWindow();
    window.Form_Load();
    gScreen.findEdges->ShowModal(window);
    window.Form_Unload();
}
void ShowCollectGeometryWindow() {
    CollectGeometryWindow& window = TheCollectGeometryWindow();
    // A window that is still loaded keeps its state and is only shown again.
    if (!window.loaded) window.Form_Load();
    gScreen.collectGeometry->Show(window);
}

}  // namespace qv
