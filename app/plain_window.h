#pragma once
// Windows of subsystems whose own behaviour comes later. The main window's
// commands already open them where the operator expects them: each shows as a
// plain window with its caption and a Close button, under the window's own
// name (so that IsFormLoaded finds it while it is open), modal over the main
// window, modal without an owner, or modeless beside it. Reached through
// gScreen.plainWindows (app/screen.h).

namespace qv {

enum class PlainWindowMode { ModalOwned, ModalUnowned, Modeless };

struct PlainWindow {
    const char* name;     // the window's name ("frmToolChest")
    const char* caption;  // its title
    PlainWindowMode mode;
};

class PlainWindowView {
public:
    virtual ~PlainWindowView() = default;
    // Shows the window; a modal one returns when it has closed, a modeless
    // one at once (a second call brings the open one forward).
    virtual void Show(const PlainWindow& window) = 0;
};

// Shows the window through the installed view.
void ShowPlainWindow(const PlainWindow& window);

}  // namespace qv
