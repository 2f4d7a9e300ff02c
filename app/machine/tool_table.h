#pragma once
// The tool table's rules that more than one window needs: which tools hold
// data, how many tools are defined, and the tool text of the status bar.
// The table itself is part of the parameter set (gParams.Tool*), the used
// marks and the tool in the spindle are gMachine's.
#include <cstdint>
#include <string>

namespace qv {

inline constexpr int kToolCount = 100;  // tools 0..99
inline constexpr int kLastTool = 99;

// A tool holds data when it has a name or a diameter, length or X/Y offset
// above 0 (zero and negative values count as empty). False outside 0..99.
bool ToolHoldsData(int tool);
// The highest tool 1..99 that holds data, 0 when none does.
int16_t HighestToolWithData();

// "TOOL # " + the tool number + " " + its name upper-cased: status-bar
// panel 1 after a tool change, the tool chest's Accept and tool 1's length.
std::string ToolStatusText(int16_t tool);
// Shows it in panel 1.
void ShowToolStatus(int16_t tool);

}  // namespace qv
