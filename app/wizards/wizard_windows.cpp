#include "app/wizards/wizard_windows.h"

#include "app/plain_window.h"

namespace qv {

void ShowBoltCircle() { ShowPlainWindow({"BoltCircle", "Bolt Hole Circle", PlainWindowMode::Modeless}); }
void ShowPocketing() {
    ShowPlainWindow({"frmPocketing", "Pocketing Rectangles and Circles", PlainWindowMode::Modeless});
}
void ShowCuttingSpeed() {
    ShowPlainWindow({"frmCuttingSpeed", "Cutting Speeds and Feeds", PlainWindowMode::Modeless});
}
void ShowEngrave() { ShowPlainWindow({"frmEngrave", "Engraver", PlainWindowMode::ModalOwned}); }

}  // namespace qv
