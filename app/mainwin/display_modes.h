#pragma once
// The main window's operating modes, chosen with its three option buttons:
// Graphic (moves are drawn), Machine (moves go to the controller) and Both.
// The flags every motion path reads are gDisplay.MachineMode and
// gDisplay.GraphicsMode.
#include <cstdint>
#include <optional>

namespace qv {

enum class OperatingMode { Graphic, Machine, Both };

// The option button the flags show as selected.
OperatingMode SelectedMode();

// The option buttons' clicks. Graphic is the mode switch itself: the run in
// progress is ended (StopRun), the work offsets become 0, the flags, the
// status bar's mode pictures and the move targets follow the mode, the
// machine-mode start runs for Machine and Both, and the read-out is
// refreshed. Machine and Both first need a controller: without one the
// offline message is shown and Graphic is selected instead. Selecting
// Machine or Both drops what the simulations in Graphic mode left
// (app/interp/simulation.h): the state is the machine's already.
void optGraphicsMode_Click();
void optMachineMode_Click();
void optMachandGraphMode_Click();

// The check of the commands that need machine mode: 1 when it is on, or
// when the operator agreed to switch it on (the switch has run when this
// returns); 0 with no controller (after the offline message); no value when
// the operator declined. Callers go on only on 1.
std::optional<int16_t> CheckProgMode();

// After a mode change: CheckMode 0, the modal labels; in a drawn mode the
// targets (in Both at the work position), the tool marker and the read-out.
void RefreshModeDisplay();
// After switching to Machine or Both: the machine picture, the serial
// spindle drive's link, the targets, marker and block words at the machine
// position, the modal labels.
void InitMachineMode();

}  // namespace qv
