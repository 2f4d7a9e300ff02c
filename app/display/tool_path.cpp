#include "app/display/tool_path.h"

#include "app/display/state.h"
#include "app/interp/run_control.h"
#include "app/interp/state.h"
#include "app/link/state.h"
#include "app/screen.h"
#include "platform/clock.h"

namespace qv {

namespace {

// Rapid moves in red, feeds in blue, until the work area's depth colours
// come with its own drawing.
constexpr int32_t kRapidColor = RGB(255, 0, 0);
constexpr int32_t kFeedColor = RGB(0, 0, 255);

void SetToolPositionToTarget() {
    gDisplay.XGraphPos = gLink.XTarget - gLink.XOffset;
    gDisplay.YGraphPos = gLink.YTarget - gLink.YOffset;
    gDisplay.ZGraphPos = gLink.ZTarget - gLink.ZOffset;
    gDisplay.AGraphPos = gLink.ATarget - gLink.AOffset;
}

}  // namespace

int16_t DrawToolPath(int16_t pump) {
    if (pump != 0) PumpEvents();
    if (!RunInProgress()) return 0;
    const double x = gLink.XTarget - gLink.XOffset;
    const double y = gLink.YTarget - gLink.YOffset;
    gScreen.canvas->Line(gDisplay.XPlotPos, gDisplay.YPlotPos, x, y,
                         gInterp.GCode == 0 ? kRapidColor : kFeedColor);
    SetToolPositionToTarget();
    gDisplay.XPlotPos = gDisplay.XGraphPos;
    gDisplay.YPlotPos = gDisplay.YGraphPos;
    gDisplay.ZPlotPos = gDisplay.ZGraphPos;
    gDisplay.APlotPos = gDisplay.AGraphPos;
    if (pump != 0) PumpEvents();
    return 0;
}

void ShowToolPosition() {
    gScreen.canvas->SetCurrent(gLink.XTarget - gLink.XOffset, gLink.YTarget - gLink.YOffset);
    SetToolPositionToTarget();
}

}  // namespace qv
