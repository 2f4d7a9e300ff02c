#pragma once
// Putting the configured controller into service (the QB710 board, or a card
// found by its probe), re-sending the machine parameters, and the small
// commands used around moves.
#include <cstdint>
#include <string>

namespace qv {

// Starts the configured controller; returns the ControllerStatus value
// (0 none, 1 KORVELD, 2 Marivo, 3 other card, 4 QB710 link open). The QB710
// on USB is reconnected when it drops off the bus.
int16_t InitControllerCard(const std::string& controllerType, int16_t cardAddress, int16_t unused = 0);

// Re-sends the encoder settings and speed limits after the parameters changed.
void ApplyMachineParams();

// "u" + n to a card (10 before operator prompts, 15 before moves).
void SendUCommand(int16_t n);
// Jogging off on the QB710 in machine mode.
void JogOff();

}  // namespace qv
