#pragma once
// The Brisano 100 drive's ASCII frames: request lines and the reading of its
// replies. Plain text in, plain text out; the link (brisano_drive.cpp) puts
// them on the wire.
#include <cstdint>
#include <string>

namespace qv {

// The parts of a request after "::": address "01", marker "?1", the command
// letters, its data characters and the value of a write.
struct BrisanoPacket {
    std::string command;  // "CLC", "FVW", "FVR" or "SMR"
    std::string data;     // control code, register number or monitor item
    std::string extra;    // the value of a write, six characters
};

// Control word: the first character of each code's decimal text ("01").
BrisanoPacket BuildClcPacket(int d1, int d2);
// Register write: the register right-justified in "000", the value text
// right-justified in six blanks. False when the register has more than three
// digits or the value more than six characters (nothing is built).
bool BuildFvwPacket(int reg, const std::string& value, BrisanoPacket& out);
bool BuildFvrPacket(int reg, BrisanoPacket& out);
BrisanoPacket BuildSmrPacket(char item);

// The two checksum characters of the bytes from the address through the last
// value character: 256 minus their sum modulo 256, in upper-case hex.
std::string BrisanoChecksum(const std::string& summed);
// The whole request line: "::", the summed part, checksum, CR.
std::string BrisanoFrame(const BrisanoPacket& packet);
// The request as the log shows it: the line without its CR.
std::string BrisanoLogLine(const BrisanoPacket& packet);

// A reply taken apart.
struct BrisanoReply {
    enum Kind { Echo, Fault, Unrecognised } kind = Unrecognised;
    std::string text;       // the reply after ":::" and leading noise were dropped
    std::string echo;       // the echoed command (positions 7 to 9)
    std::string value;      // the echo's value field
    std::string faultCode;  // a fault reply's two code characters
};

// Reads one reply. A reply too short for its fields, or holding bytes above
// 0x7F, is unrecognised; nothing is read past its end. The reply's checksum is
// not checked: its span is not known for replies.
BrisanoReply ParseBrisanoReply(const std::string& raw);

// The text of a fault code ("00" gives "OK"); `overload` becomes 1 for the
// codes a lower gear may cure, else stays as it was.
std::string SpindleFaultText(const std::string& code, int32_t& overload);

}  // namespace qv
