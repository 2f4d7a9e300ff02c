#pragma once
// The controller's eight switched outputs as the main window shows them and
// the program switches them: 1 spindle forward, 2 coolant or torch, 3 vacuum,
// 4 aux 1 (spindle stop pulse), 5 aux 2 (spindle reverse), 6 chuck, 7 aux 3,
// 8 aux 4.
#include <cstdint>
#include <string>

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

}  // namespace qv
