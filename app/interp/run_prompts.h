#pragma once
// The run engine's questions to the operator.

namespace qv {

// In machine mode, when the tool stands at least one step away from the
// start position on X, Y or Z (or 0.001 on A), asks "Tool not at start. Auto
// return to start?". Yes switches jogging off and asks for the return (M25);
// No sends the machine parameters again; Cancel clears the main window's tag
// and ends the run state. The time the question was open counts as waiting
// for the operator.
void PromptReturnToStart();

}  // namespace qv
