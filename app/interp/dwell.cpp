/*
 * Holds a block for the time after its D or F letter by polling a clock, so that events, the
 * elapsed-time display and a stop still get through during the wait. The status bar is taken over
 * meanwhile and set to the tool and mode lines however the loop ends.
 */
#include "app/interp/dwell.h"

#include "app/config/state.h"
#include "app/display/state.h"
#include "app/display/status_bar.h"
#include "app/display/view.h"
#include "app/interp/state.h"
#include "app/machine/state.h"
#include "app/mainwin/state.h"
#include "app/program/block_text.h"
#include "app/screen.h"
#include "app/vb/vb.h"
#include "platform/clock.h"

namespace qv {

namespace {

std::string ToolLine() {
    const int16_t tool = gMachine.CurrentTool;
    const std::string name = tool >= 0 && tool < 100 ? vb::UCase(gParams.ToolName[tool]) : std::string();
    return "TOOL #" + std::to_string(tool) + " " + name;
}

}  // namespace

void DwellCommand(const std::string& Block) {
    int16_t p = FindBlockLetter(Block, "D");
    if (p == 0) p = FindBlockLetter(Block, "F");
    if (p == 0) return;
    const double dwell = vb::Val(Block.substr(static_cast<size_t>(p)));
    // Tested before the status bar is touched: D0 or D1000 is not waited at all, rather than cut
    // to the range.
    if (!(dwell >= 0.01 && dwell <= 999)) return;

    ShowProgressBar(0);
    SetStatusText(1, "Waiting for dwell expiration !");
    Clock& clock = GetClock();
    const double start = clock.MonotonicSeconds();
    for (;;) {
        const double elapsed = clock.MonotonicSeconds() - start;
        if (elapsed >= dwell || gInterp.ProgramRunning == 0 || gMainWin.QuitRequested) break;
        clock.PumpEvents();
        SetStatusText(2, "STATUS:  Dwell  " + vb::Format(elapsed, "###.0") + "  secs");
        // The window stays live without spinning the processor.
        clock.SleepMs(1);
    }
    SetStatusText(1, ToolLine());
    SetStatusText(2, "STATUS: CNC Mode");
    ShowProgressBar(-1);
}

}  // namespace qv
