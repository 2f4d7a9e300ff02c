#pragma once
// Program-wide state of the main window shell.
#include <cstdint>

namespace qv {

struct MainWinState {
    // True from the start of an exit (menu Exit or window unload) until the
    // exit is cancelled or the unload ends.
    int16_t ExitInProgress = 0;  // Boolean
    // Set when the program is to end. Library code never ends the process;
    // every loop honours this flag and the program returns from its event loop.
    bool QuitRequested = false;
    // Set by the error routine when the operator chose to end the program
    // (QuitRequested is set with it); the windows are unloaded by
    // CarryOutShutDown once the outermost loop has returned.
    bool ShutDownRequested = false;
};

extern MainWinState gMainWin;

}  // namespace qv
