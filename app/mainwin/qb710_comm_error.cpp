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
    switch (choice.closedBy) {
        case CommErrorClose::Retry:
            // The ticked box disables the button; a view that let it through
            // still must not retry against the operator's wish.
            if (!choice.skipChecking) gLink.CommErrorAnswer = 1;
            break;
        case CommErrorClose::ContinueOffline:
            gLink.CommErrorAnswer = 2;
            gLink.ControllerStatus = 0;
            break;
        case CommErrorClose::CloseBox:
            break;  // the answer set on loading stands
    }
    if (choice.skipChecking) gLink.CommErrorAnswer = 99;
}

}  // namespace qv
