#pragma once
// Changing the tool in the spindle for an M06 block: the tool number from the
// T word or the operator, and with the tool-change pause in machine mode the
// spindle stop, the lift to the change position, the prompt with the tool's
// picture and the compensation of the length and X/Y offset difference.
#include <cstdint>
#include <string>

namespace qv {

// Returns 0 when the change was made or nothing had to be done, -1 when the
// operator cancelled or refused (the run is to stop). `toolNumber` takes the
// tool asked for; d1, d2, d3 the new tool's X offset, Y offset and length
// less the current tool's (pause path only; otherwise left as passed).
int16_t ToolChangeCmd(const std::string& block, int16_t& toolNumber, float& d1, float& d2, float& d3);

// The tool-change prompt frmDialogYesNo "  M06 - Tool Change" with the
// tool's picture. Yes in machine mode: answer 1; No (or the close box):
// answer 2 and the run is stopped.
void ShowToolChangeDialog(const std::string& text, int16_t toolNumber, int16_t& answer);

}  // namespace qv
