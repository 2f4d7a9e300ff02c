#include "app/probe/probe_windows.h"

#include "app/plain_window.h"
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
    ShowPlainWindow({"frmProbeCollectGeometry", "Collect Geometry", PlainWindowMode::Modeless});
}

}  // namespace qv
