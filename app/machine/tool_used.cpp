/*
 * Resets the used marks in gMachine, sparing entry 0.
 */
#include "app/machine/tool_used.h"

#include "app/machine/state.h"

namespace qv {

void ClearToolUsedFlags() {
    for (int tool = 1; tool < 100; ++tool) gMachine.ToolUsed[tool] = 0;
}

}  // namespace qv
