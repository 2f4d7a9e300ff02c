#pragma once
// What the machine left when Graphic mode took over. A simulation works on
// the same program-wide state the machine's next commands read: the tool in
// the spindle, the outputs' states, the last move and the stopped run (the
// decoder's place and units, the run's notes of its moves). That state is
// kept aside before a simulation can change it and put back once Machine or
// Both is selected again, so the machine goes on as it was: a Machine run
// asks for each tool change its program makes, Retract Last Move and
// Continue go back along and on from the machine's own moves, and no output
// comes on that the machine did not switch on.

namespace qv {

// Machine or Both mode is left for Graphic: what the machine left is kept
// aside, in place of anything kept before.
void KeepWhatTheMachineLeft();

// A simulation (a run, Continue, a typed block) starts in Graphic mode: what
// the machine left is kept aside now, unless it has been since Graphic was
// selected. Nothing in Machine or Both mode.
void KeepWhatTheMachineLeftBeforeSimulating();

// The operator has chosen the tool in the spindle (the tool chest's current
// tool) in Graphic mode: no simulation, the machine's own tool. What is kept
// aside takes it.
void KeepTheChosenTool();

// Machine or Both mode is selected: what was kept aside is put back and the
// window shows it (the tool's status text, picture and marker, the output
// buttons). Nothing when nothing was kept.
void PutBackWhatTheMachineLeft();

}  // namespace qv
