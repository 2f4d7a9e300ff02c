#include "app/machine/spindle.h"

#include "app/config/state.h"
#include "app/display/state.h"
#include "app/interp/wait_time.h"
#include "app/machine/outputs.h"
#include "app/machine/state.h"

namespace qv {

namespace {

void Start(int16_t runOutput, int16_t otherOutput) {
    NewIsControl(otherOutput, 0);
    NewIsControl(runOutput, 1);
    if (gMachine.SpindleStarted == 0) WaitTime(1.0f, 1);
    gMachine.SpindleStarted = 1;
    if (gParams.SpindlePulseMode != 0) {
        NewIsControl(runOutput, 0);
        gMachine.SpindleButtonCaption = "OFF";
    } else {
        gMachine.SpindleButtonCaption = "ON";
    }
}

}  // namespace

void SetSpindleState(int16_t state) {
    // A serial spindle drive would be driven first; none is built yet.
    switch (state) {
        case 1: Start(1, 5); break;
        case 2: Start(5, 1); break;
        case 0:
            NewIsControl(1, 0);
            NewIsControl(5, 0);
            gMachine.SpindleStarted = 0;
            if (gParams.SpindlePulseMode != 0) {
                NewIsControl(4, 1);
                WaitTime(0.25f, 1);
                NewIsControl(4, 0);
            }
            gMachine.SpindleButtonCaption = "OFF";
            break;
        default: break;
    }
}

void SpindleOn() {
    if (gDisplay.MachineMode == 1 && gMachine.SpindleState > 0) SetSpindleState(gMachine.SpindleState);
}

}  // namespace qv
