#pragma once
// The steps of a tool change on the pause path, in the order an
// uninterrupted change makes them: where each of its moves takes the tool,
// the counters loaded for the new tool, the prompt, the new tool taken.
// Worked out from where the change's block began and the two tools alone,
// so that a change stopped anywhere can tell from where the tool stands what
// it still owes.
#include <cstdint>
#include <vector>

namespace qv {

struct ToolChangeStep {
    enum class Kind {
        Move,        // the tool to `to`, Z alone or X and Y alone
        Load,        // the counters take the new tool's length and offsets
        SpindleOff,  // the spindle switched off again after the longer tool's move
        Prompt,      // the operator fits the new tool
        Fitted,      // the new tool's number and picture, the spindle back
    };
    Kind kind = Kind::Move;
    // A move: where it takes the tool, as the old tool's counters read it,
    // and whether Z moves alone (else X and Y together, Z staying).
    float to[3] = {};
    bool zAlone = true;
    // A move of the offset move, which the display follows as a typed
    // block's; a load that clears the step-rounding carry.
    bool offset = false;
};

// Where the change leaves the tool, step by step, from the start of its
// block `p` (the old tool's machine position): the change height, then the
// new tool's place for its length and offsets `d` (machine units, the new
// tool's less the old one's; `d3` the length difference as the tool table
// holds it). False when there is no machining scale.
bool ToolChangeSteps(const float* p, int16_t oldTool, const float* d, float d3, std::vector<ToolChangeStep>& steps);

}  // namespace qv
