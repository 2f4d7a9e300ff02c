/*
 * Opens the wizard windows through the views in gScreen. Three of them use shared models that are
 * loaded only when not yet loaded, so opening one again keeps its values; the engraving model is
 * new each time.
 */
#include "app/wizards/wizard_windows.h"

#include "app/plain_window.h"
#include "app/screen.h"
#include "app/wizards/bolt_circle_window.h"
#include "app/wizards/engrave_window.h"
#include "app/wizards/pocketing_window.h"
#include "app/wizards/feeds_view.h"
#include "app/wizards/feeds_window.h"

namespace qv {

void ShowBoltCircle() {
    BoltCircleWindow& window = TheBoltCircleWindow();
    if (!window.loaded) window.Form_Load();
    gScreen.boltCircle->Show(window);
}
void ShowPocketing() {
    PocketingWindow& window = ThePocketingWindow();
    if (!window.loaded) window.Form_Load();
    gScreen.pocketing->Show(window);
}
void ShowCuttingSpeed() {
    CuttingSpeedWindow& window = CuttingSpeed();
    if (!window.loaded) window.Load();
    gScreen.cuttingSpeed->Show(window);
}
void ShowEngrave() {
    // Lives on the stack, so it relies on ShowModal() returning only after the view has closed.
    EngraveWindow window;
    window.Form_Load();
    gScreen.engrave->ShowModal(window);
    // However the view closed it, the window keeps its values on the way out.
    window.Form_Unload();
}

}  // namespace qv
