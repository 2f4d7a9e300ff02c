#pragma once
// The machine most link tests move: 2000 steps per unit on X, Y and Z (screw
// pitch 5, 400 steps per revolution, positive polarity, full machining scale)
// and the given steps per degree on A.
#include "app/config/state.h"

namespace qv::test {

inline void Use2000StepsPerUnit(float stepsPerDegree) {
    gParams.XPolarity = gParams.YPolarity = gParams.ZPolarity = 1;
    gParams.XScrewPitch = gParams.YScrewPitch = gParams.ZScrewPitch = 5;
    gParams.XStepsPerRev = gParams.YStepsPerRev = gParams.ZStepsPerRev = 400;
    gParams.UnitsFactor = 1;
    gParams.MachiningScale = 1;
    gParams.StepsPerDegRPM = stepsPerDegree;
}

}  // namespace qv::test
