#include "app/link/comm_retry.h"

#include "app/link/state.h"
#include "app/link/stopping_keys.h"
#include "app/mainwin/state.h"
#include "app/prompts/qb710_comm_error.h"
#include "app/screen.h"

namespace qv {

int16_t AskCommRetry() {
    // A program that is ending asks nothing more about the link.
    if (gLink.CommErrorAnswer == 99 || gMainWin.QuitRequested) return 2;
    // The operator must be able to answer even when a busy pointer was set.
    const int pointer = GetMousePointer();
    SetMousePointer(vbDefault);
    {
        const MachineAsks link;
        ShowQB710CommError();
    }
    SetMousePointer(pointer);
    return gLink.CommErrorAnswer == 99 ? int16_t{2} : gLink.CommErrorAnswer;
}

}  // namespace qv
