#pragma once
// The few calls that go up the stack. Each folder of app/ calls only the
// folders below it; where a lower layer has to set off something that lives
// above it, it calls through one slot here, which the top of the program fills
// once at start-up (InstallHooks, app/mainwin/install_hooks.h), as it fills
// gScreen. Until then each slot does nothing. Tests get the real set through
// their common main (tests/support/test_main.cpp).
#include <cstdint>

namespace qv {

// The main window's commands that windows below it run as the operator's
// click on the main window would.
enum class MainCommand { SpindleButton, CoolantButton, InitAsStart, ReturnToStart };

struct Hooks {
    // Every output off (app/machine/outputs): the end of a run and an external
    // stop seen by the move watch switch the outputs off from the link.
    void (*allOutputsOff)() = [] {};
    // The spindle relay to a state (app/machine/spindle): the move watch stops
    // the spindle while the safety shield is open and restarts it after.
    void (*setSpindleState)(int16_t state) = [](int16_t) {};
    // The pause dialog (app/interp/pause_dialog), opened by the move watch on a
    // pause key, a feed hold or an open shield. It drives the board, the outputs
    // and the spindle, so its model sits above the machine.
    void (*showKeyPause)() = [] {};
    // Saving the editor's program before it is read or run
    // (app/mainwin/smart_save): an untitled program goes through the File
    // menu's Save As, a saved one is opened again. True when the program may go
    // on; until installed nothing is saved and nothing goes on.
    bool (*smartSave)(int16_t mode) = [](int16_t) { return false; };
    // Before a window below the main window replaces the editor's program
    // (the DXF import's Auto-Load): the File menu's question about unsaved
    // changes (app/mainwin/file_commands). True when the program may be
    // replaced; until installed nothing may be.
    bool (*askSaveChanges)() = [] { return false; };
    // A main-window command (app/mainwin), run from the jog and move-to-point
    // windows' buttons, and Init As Start by the parameter dialog's Accept once
    // it has opened the QB710 link.
    void (*mainCommand)(MainCommand command) = [](MainCommand) {};
    // The end a termination or hang-up signal asks for (app/mainwin/shutdown,
    // EndOnSignal), taken at once by a wait that lets no window events run
    // (a spindle drive's reply), so that the board's stop does not wait for
    // it.
    void (*endOnSignal)() = [] {};
    // A look at the display from such a wait (app/ui/display_loss,
    // SeeDisplayLoss): the window system sees a display that went away only
    // as it runs events, so the wait asks here too, and a lost display ends
    // the program there as the window system's report would have (the
    // process does not return from it).
    void (*seeDisplayLoss)() = [] {};
};

extern Hooks gHooks;

}  // namespace qv
