#include "tests/support/program_state.h"

#include "app/config/state.h"
#include "app/hooks.h"
#include "app/display/state.h"
#include "app/interp/state.h"
#include "app/link/state.h"
#include "app/machine/drive_state.h"
#include "app/machine/state.h"
#include "app/mainwin/state.h"
#include "app/manual/state.h"
#include "app/params/state.h"
#include "app/probe/state.h"
#include "app/wizards/bolt_circle_window.h"
#include "app/wizards/engrave_window.h"
#include "app/wizards/pocketing_window.h"
#include "app/mainwin/shutdown.h"
#include "app/screen.h"
#include "platform/end_signals.h"
#include "platform/state.h"

#include <csignal>
#include <string>

namespace qv::test {

// g++ 12 at -O3 warns (-Wmaybe-uninitialized) that the fresh display state's
// read-out units string is used uninitialised as the large struct is built
// and moved: the string is constructed like every other member; the warning
// is false.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
void ResetProgramState() {
    // The pointer view, when one is installed, shows the normal pointer again.
    SetMousePointer(vbDefault);
    gParams = MachineParameterSet{};
    gConfig = ConfigState{};
    gDisplay = DisplayState{};
    gInterp = InterpState{};
    gLink = LinkState{};
    gMotion = MotionState{};
    gMachine = MachineState{};
    gMainWin = MainWinState{};
    gManual = ManualState{};
    gParamsEditor = ParamsState{};
    gPlatform = PlatformState{};
    gAccumErrors = AccumulatedErrors{};
    gDrives = SpindleDriveState{};
    gProbe = ProbeState{};
    // The wizards' windows and what the engraving window keeps live as long
    // as the program does.
    TheBoltCircleWindow() = BoltCircleWindow{};
    ThePocketingWindow() = PocketingWindow{};
    gEngraveKept = EngraveKept{};
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

void ForgetTheSignal() {
    gMainWin.QuitRequested = gMainWin.SignalEndRequested = false;
    gMainWin.ExitInProgress = 0;
    gLink.BoardSilent = 0;
}

void EndSignalsAtTheirDefaults() {
    for (const int caught : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM}) std::signal(caught, SIG_DFL);
}

EndSignalHook::EndSignalHook(void (*hook)()) : previous_(gHooks.endOnSignal) { gHooks.endOnSignal = hook; }

EndSignalHook::~EndSignalHook() {
    gHooks.endOnSignal = previous_;
    EndSignalsAtTheirDefaults();
}

std::string SignalTheProgram(int signal) {
    const int fd = WatchEndSignals();
    if (fd < 0) return "no pipe for the end signals";
    const bool raised = std::raise(signal) == 0;
    const int taken = raised ? TakeEndSignal(fd) : 0;
    EndSignalsAtTheirDefaults();
    if (!raised) return "signal " + std::to_string(signal) + " could not be raised";
    if (taken != signal) {
        return "signal " + std::to_string(signal) + " did not wait for the program (took " + std::to_string(taken) +
               ")";
    }
    EndOnSignal();
    return "";
}

}  // namespace qv::test
