#include "app/interp/m_codes.h"

#include "app/display/readout.h"
#include "app/display/state.h"
#include "app/interp/program_store.h"
#include "app/interp/run_control.h"
#include "app/interp/state.h"
#include "app/interp/subroutines.h"
#include "app/link/contour_buffer.h"
#include "app/link/counter_reads.h"
#include "app/link/state.h"
#include "app/machine/outputs.h"

namespace qv {

namespace {

void EndOfProgram() {
    gInterp.ProgramTested = 1;
    gInterp.RunFirstMove = 1;
    if (gDisplay.MachineMode == 1) {
        ReadCounters();
        UpdateDRO(1);
    }
    StopRun();
}

}  // namespace

// For now the end of the program and the subroutine return; every other
// code is carried out as an unknown one is: the output icons are refreshed.
void ExecuteMCode() {
    if (gDisplay.MachineMode == 1 && gLink.QB710InUse != 0 && gLink.ContinuousContour != 0) {
        FlushContourBuffer();
        ResetContourRecord();
    }
    switch (gInterp.MCode) {
        case 2:
            if (gInterp.InteractiveCommand != 0) break;
            EndOfProgram();
            return;
        case 17:
            RestoreMainProgram();
            SubReturn();
            return;
        default:
            break;
    }
    RefreshOutputIcons();
}

}  // namespace qv
