/*
 * Answers from gParams which tools hold data, and builds the tool text for the status bar.
 */
#include "app/machine/tool_table.h"

#include "app/config/state.h"
#include "app/display/status_bar.h"
#include "app/vb/vb.h"

namespace qv {

bool ToolHoldsData(int tool) {
    if (tool < 0 || tool > kLastTool) return false;
    const MachineParameterSet& p = gParams;
    return !p.ToolName[tool].empty() || p.ToolDiameter[tool] > 0 || p.ToolLength[tool] > 0 ||
           p.ToolXOffset[tool] > 0 || p.ToolYOffset[tool] > 0;
}

int16_t HighestToolWithData() {
    // Counting down makes the first hit the highest: with data in tools 2 and 7 only, the result
    // is 7.
    for (int16_t tool = kLastTool; tool >= 1; --tool)
        if (ToolHoldsData(tool)) return tool;
    return 0;
}

std::string ToolStatusText(int16_t tool) {
    // A number outside 0..99 gets an empty name instead of indexing past the table.
    const std::string name = tool >= 0 && tool <= kLastTool ? vb::UCase(gParams.ToolName[tool]) : std::string();
    return "TOOL # " + std::to_string(tool) + " " + name;
}

void ShowToolStatus(int16_t tool) { SetStatusText(1, ToolStatusText(tool)); }

}  // namespace qv
