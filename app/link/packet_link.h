#pragma once
// The QB710 board's framed packet protocol on a serial port (port numbers 1 to
// 8); port number 0 hands over to the USB reports.
//
// Frame, both directions: 0x80 + address, the text, 0x80 + address, and a
// checksum = (sum of all the bytes before it mod 256) mod 128. The board
// answers each command with an acknowledge (letter, 0x03) and a response
// (letter, reply data); a response whose second byte is 0x0E is a parameter
// error.
#include <cstdint>
#include <string>

namespace qv {

class SerialPort;

// Link status of qbProcessChar.
constexpr int32_t kLinkResponse = 6;       // response received
constexpr int32_t kLinkAckSeen = 1;        // passed through within a call
constexpr int32_t kLinkIncomplete = -5;    // passed through within a call
constexpr int32_t kLinkBadPacket = -6;     // wrong letter, or a packet without acknowledge mark
constexpr int32_t kLinkTimeout = -100;     // time-out, nothing outstanding, or parameter error

// The receive mode of a background read, which must not hold the window: every
// time limit is a tenth of a second (the reply may be taken at a later read).
constexpr int32_t kBriefReplyMode = 2;

// Baud codes 5..9 = 9600, 19200, 38400, 57600, 115200.
constexpr int32_t kBaudCode9600 = 5;
constexpr int32_t kBaudCode115200 = 9;
int32_t BaudOfCode(int32_t code);          // 0 for a code outside 5..9
std::string BaudSettingsText(int32_t code);  // "9600,N,8,1" ...

// The bytes of one frame (text sent as given).
std::string FramePacket(const std::string& text, int32_t address);

// Opens the port and finds the board's rate, switching the board to the
// configured one; 1 when the board answered, else 0. Port 0 searches the USB
// device. The queue size is not used.
int32_t qbInitComm(SerialPort& port, int32_t portNumber, int32_t baudCode, int32_t queueSize);
// Frames and sends one command (upper-cased); 0. An answer still outstanding
// is taken first; whatever else has arrived by then came too late for its
// read and is dropped, so that it is not taken for this command's answer.
// Counts the command (CommandsSent).
int32_t qbXmitPacket(const std::string& command, int32_t address, int32_t port);
// Collects the acknowledge and response of the last command into receiveText
// (the response payload, command letter first) and returns a link status;
// message describes the outcome. An acknowledge of another letter than the
// command's is a late one of an earlier command and is passed over. Every
// frame the board sends, late or not, is counted (AnswersReceived). Mode 0
// normal; kBriefReplyMode a tenth of a second; any other mode shortens the
// time limits (baud probing).
int32_t qbProcessChar(std::string& receiveText, int32_t port, int32_t address, std::string& message,
                      int32_t mode);
// Switches the board and the port to a baud code: 1 done, -10 not answered, 0 on port 0.
int32_t qbSetBaud(int32_t port, int32_t baudCode);
// Closes the port; 1.
int32_t qbCloseComm(int32_t port);

}  // namespace qv
