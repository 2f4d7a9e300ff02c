#include "app/prompts/qb710_comm_error.h"

#include "app/link/state.h"
#include "app/mainwin/view.h"
#include "app/screen.h"

namespace qv {

void ShowQB710CommError() {
    gLink.CommErrorAnswer = 2;
    const QB710CommErrorChoice choice = gScreen.commError->ShowModal();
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
