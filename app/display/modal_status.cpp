#include "app/display/modal_status.h"

#include <string>

#include "app/config/state.h"
#include "app/display/readout.h"
#include "app/display/state.h"
#include "app/interp/state.h"
#include "app/machine/state.h"
#include "app/vb/vb.h"

namespace qv {

void UpdateModeDisplay() {
    DisplayState& d = gDisplay;
    const InterpState& i = gInterp;
    static const char* const kPlanes[] = {"XY", "XZ", "YZ"};
    static const char* const kMoves[] = {"G00", "G01", "G02", "G03"};
    d.lblLineStat = std::to_string(i.CurLine);
    d.lblModeStat = i.IncrementalMode == 1 ? "INC" : "ABS";
    const std::string units = vb::UCase(gParams.Units);
    if (units == "M") d.lblUnitStat = "mm";
    else if (units == "I") d.lblUnitStat = "IN";
    if (i.Plane >= 1 && i.Plane <= 3) d.lblPlaneStat = kPlanes[i.Plane - 1];
    d.lblRpmStat = std::to_string(gMachine.SpindleSpeed);
    if (i.GCode >= 0 && i.GCode <= 3) d.lblMoveStat = kMoves[i.GCode];
    if (i.GCode >= 17 && i.GCode <= 19) d.lblPlaneStat = kPlanes[i.GCode - 17];
    if (!i.ProgramRunning) d.lblLoopStat = "0";
    UpdateDRO(1);
}

}  // namespace qv
