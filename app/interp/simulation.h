#pragma once
// A simulation in Graphic mode works on the same program-wide state the
// machine's commands read: the tool in the spindle, the outputs' states, the
// last move and the stopped run (the decoder's place: its line, modes, units
// and variables; how the run ended; the run's notes of its moves). That state
// is the simulation's only while a simulation runs. When it starts, what the
// machine left is kept aside; when it ends, stops or is refused, what it left
// is kept aside as the simulation's own and the machine's is put back. So
// every other act, whenever it was added, finds the machine's state without
// a call of its own: the menus, the dialogs and wizards, the files written,
// the exit's questions and the window's labels after the simulation.
//
// Each simulation (a run, Continue, a typed block, a return to the start)
// goes on from what the simulations before it left, as the machine's runs go
// on from what the machine's left. Selecting Machine or Both drops it.
//
// The work offsets are none of the machine's in Graphic mode: the mode
// switch zeroes them, and in Graphic mode only a simulation sets them (G92);
// what one set is kept with the rest of its state.

namespace qv {

// Held by each command that simulates (Auto Run and the toolbar's Start,
// Step, Continue, a typed block, Return to Start) for as long as it lasts,
// from before the first word of the state it reads. Nothing in Machine or
// Both mode, and nothing inside a simulation already held (the outer one
// keeps and gives back).
class Simulating {
public:
    Simulating();
    ~Simulating();
    Simulating(const Simulating&) = delete;
    Simulating& operator=(const Simulating&) = delete;

private:
    bool holds_ = false;
};

// Machine or Both mode is selected: what the simulations left is dropped;
// the state is the machine's already.
void ForgetTheSimulation();

}  // namespace qv
