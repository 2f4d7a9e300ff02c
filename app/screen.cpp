/*
 * Holds the one set of views and the mouse pointer's value.
 */
#include "app/screen.h"

#include "app/mainwin/state.h"
#include "platform/state.h"

namespace qv {

Screen gScreen;

bool NobodyToAnswer() { return gMainWin.SignalEndRequested; }

int GetMousePointer() { return gPlatform.MousePointer; }

void SetMousePointer(int pointer) {
    if (pointer == gPlatform.MousePointer) return;
    // Stored before the view is told, so the view can read the new value.
    gPlatform.MousePointer = static_cast<int16_t>(pointer);
    gScreen.mousePointer->MousePointerChanged();
}

}  // namespace qv
