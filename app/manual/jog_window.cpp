#include "app/manual/jog_window.h"

#include "app/link/command_channel.h"
#include "app/link/counter_reads.h"
#include "app/link/tool_position.h"
#include "app/manual/view.h"
#include "app/screen.h"

namespace qv {

void ShowJogWindow() {
    // Its moves, the tool-change height and the logged position go from
    // where the board stands.
    if (!ConfirmPositionBeforeMove()) return;
    gScreen.jogWindow->ShowModal(ControllerIsQB710() ? JogWindowKind::QB710Jog : JogWindowKind::KeyboardJog);
    ReadCounters();
}

}  // namespace qv
