#include "app/display/mode_display.h"

#include <string>

#include "app/config/state.h"
#include "app/display/readout.h"
#include "app/display/state.h"
#include "app/interp/state.h"
#include "app/machine/state.h"
#include "app/vb/vb.h"

namespace qv {

namespace {

const char* PlaneText(int16_t plane) {
    switch (plane) {
        case 1: return "XY";
        case 2: return "XZ";
        case 3: return "YZ";
        default: return nullptr;
    }
}

}  // namespace

void UpdateModeDisplay() {
    DisplayState& d = gDisplay;
    const InterpState& s = gInterp;
    d.lblLineStat = std::to_string(s.CurLine);
    d.lblModeStat = s.IncrementalMode == 1 ? "INC" : "ABS";
    const std::string units = vb::UCase(gParams.Units);
    if (units == "M") d.lblUnitStat = "mm";
    if (units == "I") d.lblUnitStat = "IN";
    if (const char* plane = PlaneText(s.Plane)) d.lblPlaneStat = plane;
    d.lblRpmStat = std::to_string(gMachine.SpindleSpeed);
    static const char* const kMoves[] = {"G00", "G01", "G02", "G03"};
    if (s.GCode >= 0 && s.GCode <= 3) d.lblMoveStat = kMoves[s.GCode];
    if (s.GCode >= 17 && s.GCode <= 19) d.lblPlaneStat = PlaneText(static_cast<int16_t>(s.GCode - 16));
    if (s.ProgramRunning == 0) d.lblLoopStat = "0";
    UpdateDRO(1);
}

}  // namespace qv
