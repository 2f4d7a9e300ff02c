#pragma once
// What both spindle-drive links share: the port they talk through, their
// record of the traffic (trace "SP", communication log while CommLogSpindle
// is on), the output frame's caption and the reading of a whole reply.
#include <string>

#include "app/link/link_tap.h"

namespace qv {

class SerialPort;

extern const LinkTap kSpindleTap;

// The port handed to the last connect (MSComm2 until one was).
SerialPort& SpindlePort();
void HoldSpindlePort(SerialPort& port);

// A drive's wait lets no window events run, but a termination signal that
// waits for the program is let in at once (EndOnSignal), and a display that
// went away is seen at once (the end of a lost display): the board's stop
// and every output off come before the drive has answered.
void LetEndSignalIn();

// Frame2's caption: the speed watches show their progress in it.
void SetOutputsFrameCaption(const std::string& caption);

// Binary traffic as the log shows it: "01 06 01 01 00 09 19 F0".
std::string HexBytes(const std::string& bytes);

// The Settings text of a link from the setup's baud and framing texts: the
// baud falls back to "9600" unless it is 4800, 9600, 19200 or 38400, and
// both come back corrected.
std::string SpindleBaudText(const std::string& baud);

}  // namespace qv
