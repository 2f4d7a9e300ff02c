#include "app/wizards/wizard_windows.h"

#include "app/plain_window.h"
#include "app/screen.h"
#include "app/wizards/feeds_view.h"
#include "app/wizards/feeds_window.h"

namespace qv {

void ShowBoltCircle() { ShowPlainWindow({"BoltCircle", "Bolt Hole Circle", PlainWindowMode::Modeless}); }
void ShowPocketing() {
    ShowPlainWindow({"frmPocketing", "Pocketing Rectangles and Circles", PlainWindowMode::Modeless});
}
void ShowCuttingSpeed() {
    CuttingSpeedWindow& window = CuttingSpeed();
    if (!window.loaded) window.Load();
    gScreen.cuttingSpeed->Show(window);
}
void ShowEngrave() { ShowPlainWindow({"frmEngrave", "Engraver", PlainWindowMode::ModalOwned}); }

}  // namespace qv
