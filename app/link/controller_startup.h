#pragma once
// Putting the controller into service: opening and closing the QB710 link,
// the board's start-up sequence, the card probe, re-sending the machine
// parameters, and the small commands used around moves.
#include <cstdint>
#include <string>

namespace qv {

// 9600 -> 5, 19200 -> 6, 38400 -> 7, 57600 -> 8, 115200 -> 9; any other rate -> 5.
int32_t BaudCodeOf(int32_t baud);

// Opens the QB710 link on the configured port (0 = USB) and baud rate.
void OpenControllerPort();
// Closes it when open; a failure to close is reported to the operator.
void CloseControllerPort();
// Switches the board and the port to a baud code.
void SetControllerBaud(int32_t baudCode);

// Opens the link and sends "Q", "?", "%", "J0", "I1", "f", "G" and ";".
void InitQB710();
// Starts the configured controller; returns the ControllerStatus value
// (0 none, 1 KORVELD, 2 Marivo, 3 other card, 4 QB710 link open).
int16_t InitControllerCard(const std::string& controllerType, int16_t cardAddress, int16_t unused = 0);

// Re-sends the encoder settings and speed limits after the parameters changed.
void ApplyMachineParams();

// "u" + n to a card (10 before operator prompts, 15 before moves).
void SendUCommand(int16_t n);
// Jogging off on the QB710 in machine mode.
void JogOff();

// The distance rounded to whole X steps (at least one step), 8 decimals.
double SnapToXSteps(double distance);
// "G" with the four jog-resolution counts and the span in steps; the
// resolutions are defaulted and snapped to X steps in place. Empty when X
// has no steps per unit.
std::string JogResolutionCommand();
// The "%" answer less 50, rounded, at least 1000.
int32_t ContourCapacityOf(const std::string& reply);

}  // namespace qv
