#pragma once
// The controller's eight switched outputs as the main window shows them and
// the program switches them: 1 spindle forward, 2 coolant or torch, 3 vacuum,
// 4 aux 1 (spindle stop pulse), 5 aux 2 (spindle reverse), 6 chuck, 7 aux 3,
// 8 aux 4.
#include <cstdint>
#include <string>

#include "app/machine/state.h"
#include "app/mainwin/state.h"

namespace qv {

// The controller command that sets `output` to `state`: "c<n>,<level>",
// the level inverted for the QB710 board.
std::string OutputCommand(int16_t output, int16_t state);

// Switches one output (1..8) to `state` (1 on, 0 off) with "c<n>,<level>";
// the QB710 takes the inverted level. Sends nothing while a part program is
// loading or outside machine mode. During a run or a typed block a change of
// state waits the output's on or off delay, counting it in the status bar.
// The state is remembered in OutputState. An output number outside 0..8 is
// reported as error 9 and nothing is sent.
void NewIsControl(int16_t output, int16_t state);

// Clears the spindle and output role states and switches outputs 1..8 off in
// order (the spindle button shows "OFF"), shows the torch picture and, in
// machine mode, stops a selected serial drive whose link is up, waiting for
// it to run down. The buttons are not refreshed.
void AllOutputsOff();

// Taken when a switching that waits begins (a spindle's start waits for its
// drive's speed and its spin-up, letting window events in): Came() tells that
// a stop or an end has switched every output off since, or that the program
// is ending, so that nothing is switched on or started for it any more.
class StopCheck {
public:
    StopCheck() : outputsOff_(gMachine.OutputsOffCount) {}
    bool Came() const { return gMachine.OutputsOffCount != outputsOff_ || gMainWin.QuitRequested; }

private:
    uint32_t outputsOff_;
};

}  // namespace qv
