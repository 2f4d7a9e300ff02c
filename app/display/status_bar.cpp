#include "app/display/status_bar.h"

#include "app/display/readout.h"
#include "app/display/state.h"
#include "app/display/view.h"
#include "app/mainwin/state.h"
#include "app/screen.h"

namespace qv {

void SetStatusText(int16_t panel, const std::string& text) {
    // An operation that ends after the board was lost is not idle with a
    // position anybody confirmed.
    const bool unconfirmed = panel == 2 && text == "STATUS: Idle" && ReadoutShowsLastReported();
    gDisplay.sbStatusBarPanels[panel] = unconfirmed ? kLastReportedStatus : text;
    gScreen.display->DisplayChanged();
}

void ShowProgressBar(int16_t visible) {
    gDisplay.ProgressBar1.Visible = visible;
    Control(ControlId::sbStatusBar).Visible = -1;
    gScreen.display->DisplayChanged();
}

std::string StatusText(int16_t panel) {
    const auto it = gDisplay.sbStatusBarPanels.find(panel);
    return it == gDisplay.sbStatusBarPanels.end() ? std::string() : it->second;
}

}  // namespace qv
