#pragma once
// The operator's questions around a run. The time each is open counts as
// waiting for the operator (WaitForUserTime).
#include <cstdint>
#include <string>

namespace qv {

// Machine mode, the tool away from its start position: "Tool not at start.
// Auto return to start?" Yes returns it (M25), No re-initialises the
// controller, Cancel ends the run state (the run does not start).
void PromptReturnToStart();

// Machine mode and an untested program: Answer 1 machine anyway, 2 stop;
// 0 when not asked.
void WarnUntestedProgram(int16_t& Answer);

// A Yes/No question during a run: Answer 1 go on, 2 stop (the run is ended).
void PausePrompt(const std::string& Prompt, int16_t& Answer);

}  // namespace qv
