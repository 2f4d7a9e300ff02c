#include "app/mainwin/qb710_comm_error.h"

#include "app/link/state.h"

namespace qv {

namespace {
QB710CommErrorView* g_view = nullptr;
}

QB710CommErrorView* GetQB710CommErrorView() { return g_view; }
void SetQB710CommErrorView(QB710CommErrorView* view) { g_view = view; }

void ShowQB710CommError() {
    gLink.CommErrorAnswer = 2;
    QB710CommErrorChoice choice;
    if (g_view) choice = g_view->ShowModal();
    if (choice.retry && !choice.skipChecking) {
        gLink.CommErrorAnswer = 1;
    } else {
        // Ticking the box disables "&Retry Controller", so a ticked box always
        // closes through "&Continue Offline" or the close box.
        gLink.CommErrorAnswer = 2;
        gLink.ControllerStatus = 0;
    }
    if (choice.skipChecking) gLink.CommErrorAnswer = 99;
}

}  // namespace qv
