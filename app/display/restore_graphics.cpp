#include "app/display/restore_graphics.h"

#include "app/display/readout.h"
#include "app/display/state.h"
#include "app/display/tool_marker.h"
#include "app/display/work_area_redraw.h"
#include "app/display/work_area_setup.h"
#include "app/mainwin/state.h"
#include "app/screen.h"

namespace qv {

void RestoreGraphics(int16_t noPrompt) {
    std::string prompt = "Restore Graphics ?";
    if (!gMainWin.ScreenChangeText.empty()) prompt = gMainWin.ScreenChangeText + "\r\n\r\n" + prompt;
    const int answer = noPrompt != 0 ? vbYes : MsgBox(prompt, vbYesNo + vbQuestion, kSystemMessage);
    if (answer == vbYes) {
        MillSetupScreen();
        ShowToolPosition();
    } else {
        RedrawTool();
        UpdateDRO(-1);
    }
    gMainWin.ScreenChangeText.clear();
}

}  // namespace qv
