#pragma once
// The reconnect when the QB710 drops off the USB bus (the cable was pulled or
// the board switched off): the device is searched again, the board restarted,
// and its counters reconciled with the program's position by the operator.
#include <string>

namespace qv {

// Runs the reconnect; one at a time, so that a failure inside it does not
// start another. UsbReconnected tells whether the operator accepted it.
void ReconnectUsb();
// Makes ReconnectUsb the USB transport's answer to a vanished board.
void ArmUsbReconnect();

// The three reconnect messages (title "QB710 Reconnected").
std::string ReconnectedMessage();              // counters unchanged
std::string ReconnectedAfterPowerMessage();    // counters came back as 0
// Counters changed, or came back as 0 after a move given up on (the
// position kept then is no confirmed one to load back).
std::string ReconnectedDuringMoveMessage(float x, float y, float z, float a);
inline const char* kReconnectedTitle = "QB710 Reconnected";

}  // namespace qv
