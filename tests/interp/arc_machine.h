#pragma once
// The machine the arc tests and the arc benchmark draw on: 2000 steps per
// unit on X, Y and Z, inch, feeds up to 20000 steps a second (2000 unramped),
// G75, a program running in graphic mode at 1 unit a second, on a mill with a
// 1-high blank that shows moves at the surface as dotted tool-up lines.
#include <cstdint>

#include "app/config/state.h"
#include "app/display/state.h"
#include "app/interp/state.h"
#include "tests/link/axis_scale.h"
#include "tests/support/example_mill.h"

namespace qv::test {

inline void UseArcMachine(int32_t chordsPerCircle) {
    Use2000StepsPerUnit(10);
    UseMillDrawingMovesAtTheSurface();
    gParams.Units = "i";
    gParams.maxspeed = 2000;
    gParams.maxrampedspeed = 20000;
    gParams.MaxStepRate = 40000;
    gParams.ChordsPerCircle = chordsPerCircle;
    gDisplay.MachineMode = 0;
    gDisplay.GraphicsMode = 1;
    gInterp.ProgramRunning = -1;
    gInterp.ArcCenterMode = 1;
    gInterp.FeedRate = 1;
}

}  // namespace qv::test
