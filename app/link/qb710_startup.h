#pragma once
// The QB710 board's link and start-up: opening and closing the link on the
// configured port, switching its rate, and the board's start-up sequence.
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

// The distance rounded to whole X steps (at least one step), 8 decimals.
double SnapToXSteps(double distance);
// "G" with the four jog-resolution counts and the span in steps; the
// resolutions are defaulted and snapped to X steps in place. Empty when X
// has no steps per unit.
std::string JogResolutionCommand();
// The "%" answer less 50, rounded, at least 1000.
int32_t ContourCapacityOf(const std::string& reply);

}  // namespace qv
