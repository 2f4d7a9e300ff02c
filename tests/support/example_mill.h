#pragma once
// The work area's example: a mill with a 10 x 6 x 1 inch blank, zero at its
// front-left top corner, tool 0 of 0.25 inch, the automatic grid switched off.
#include "app/config/state.h"

namespace qv::test {

inline void UseExampleMill() {
    MachineParameterSet& p = gParams;
    p.MachineType = "mill";
    p.Units = "i";
    p.PartDimX = 10;
    p.PartDimY = 6;
    p.PartDimZ = 1;
    p.XOrigin = p.YOrigin = p.ZOrigin = 1;
    p.ToolDiameter[0] = 0.25f;
    p.MinorGrid = 0.5f;
    p.MajorGrid = 1;
    p.AutoGrid = 1;
    p.ShowGrid = 0;
}

// A mill with a 1-high blank that shows every move at the surface as a
// dotted tool-up line, for tests that read the moves of a run off the
// recorded drawing.
inline void UseMillDrawingMovesAtTheSurface() {
    gParams.MachineType = "mill";
    gParams.DashedLineToolUp = -1;
    gParams.PartDimZ = 1;
}

}  // namespace qv::test
