#pragma once
// Switching the spindle through the controller outputs.
#include <cstdint>

namespace qv {

// Sets the spindle to 0 off, 1 forward or 2 reverse: in machine mode a
// selected serial drive that is up first (a timeout while a program runs is
// shown as a warning), then the outputs (SwitchSpindleOutputs). A start with
// a selected drive whose link is down is told to the operator; during a run
// it ends the run (StopRun) and switches nothing on.
void SetSpindleState(int16_t state);

// The outputs' share of SetSpindleState: output 5 off and 1 on (forward),
// output 1 off and 5 on (reverse), both off (off). The first start after a
// stop waits 1 s for the spin-up, pumping events. In pulse mode the start
// output is switched off again and a stop pulses output 4 for 0.25 s. Other
// values switch nothing. The spindle button's caption follows.
void SwitchSpindleOutputs(int16_t state);

// Starts the spindle a program asked for, in the direction of SpindleState:
// RunSpindleState follows machine mode; in machine mode the start goes
// through the speed prompt (whose Cancel ends the run), or straight out for
// an A axis driving the spindle. The spindle button then shows "ON", unless
// the start ended the run.
void SpindleOn();
// The spindle switched off (its speed, state and run state cleared), and
// the output buttons shown so.
void SpindleOff();

// Starts the spindle and, with no serial drive and the setting "spindle speed
// pause" on, asks the operator to set the speed by hand: 1 OK, 2 Cancel (the
// run ends, the block's axis words go back to the previous block's), 0 not
// asked. The time the question stands open counts as waiting for the operator.
int16_t SpindleStartPrompt();

// 0: takes the spindle and, on a MILL, the coolant down for a pause,
// remembering both; 1: brings back what was running (machine mode only) and
// shows it on the buttons. Nothing comes back once the run has ended, before
// the restore or by the spindle's start.
void SaveRestoreOutputs(int16_t mode);

}  // namespace qv
