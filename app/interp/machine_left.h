#pragma once
// What a simulation in Graphic mode changes stays in the simulation. It works
// on the same program-wide state the machine's next commands read: the tool
// in the spindle, the outputs' states, the last move and the stopped run (the
// decoder's place: its line, modes, units and variables; how the run ended;
// the run's notes of its moves). That state is kept aside when a simulation
// starts and put back once Machine or Both is selected again, so the machine
// goes on as it was: a Machine run asks for each tool change its program
// makes, Retract Last Move and Continue go back along and on from the
// machine's own moves, no output comes on that the machine did not switch on,
// and the units and variables are the machine's.
//
// What the operator chooses in Graphic mode outside a simulation (a program
// opened or a new one; the machine parameters, and a setup file loaded or
// saved; the tool chest; the tool's start position, Init As Start and Set
// New Position) is the machine's: what a simulation changed is put back before it, so the act
// works on the machine's own state exactly as in Machine mode, and nothing
// stays kept aside to undo it later. The simulation's stopped run goes with
// it.
//
// The work offsets are none of it: the mode switch zeroes them, and in
// Graphic mode only a simulation sets them (G92); what one set goes with the
// rest.

namespace qv {

// A simulation (a run, Continue, a typed block, a return to the start)
// starts in Graphic mode: what the machine left is kept aside now, unless an
// earlier simulation has kept it already. Nothing in Machine or Both mode.
void KeepWhatTheMachineLeftBeforeSimulating();

// Machine or Both mode is selected: what was kept aside is put back and the
// window shows it (the tool's status text, picture and marker, the output
// buttons, the modal labels). Nothing when nothing was kept.
void PutBackWhatTheMachineLeft();

// The operator acts on the machine's state outside any run: in Graphic mode
// after a simulation, what it changed is put back first (as above). Nothing
// while a run is in progress: its state is the run's own.
void PutBackBeforeTheOperatorsAct();

}  // namespace qv
