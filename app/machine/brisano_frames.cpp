/*
 * Turns drive commands into request lines and takes the drive's answers apart, working on text
 * alone and keeping no state between calls. A Build function fills a BrisanoPacket, BrisanoLogLine
 * joins its parts and appends the checksum, and BrisanoFrame adds the closing CR. In the other
 * direction ParseBrisanoReply sorts an answer into echo, fault or unrecognised by fixed character
 * positions, and the code of a fault can go on to SpindleFaultText.
 */
#include "app/machine/brisano_frames.h"

#include <cstdio>
#include <iterator>

#include "app/vb/vb.h"

namespace qv {

namespace {

constexpr size_t kRegisterDigits = 3;
constexpr size_t kValueWidth = 6;

std::string FirstDigit(int v) { return vb::Trim(std::to_string(v)).substr(0, 1); }

// Pads to three digits, so 7 gives "007"; a negative register or one such as 1000 is refused and
// `out` stays untouched.
bool RegisterText(int reg, std::string& out) {
    if (reg < 0) return false;
    std::string digits = std::to_string(reg);
    if (digits.size() > kRegisterDigits) return false;
    out = std::string(kRegisterDigits - digits.size(), '0') + digits;
    return true;
}

// Where each echo's value lies in the reply (1-based, length).
struct ValueField {
    const char* echo;
    int start;
    int length;
};
constexpr ValueField kValueFields[] = {
    {"SMR", 11, 6},  // monitor value
    {"CLC", 10, 2},  // echoed control code
    {"FVR", 13, 6},  // register value
    {"FVW", 10, 3},  // echoed register number
};

struct FaultRow {
    const char* text;
    bool overload;
};
// The row's index is the fault code, so the order must stay and the repeated rows hold their
// places: "09" is "Over Current during Starting".
constexpr FaultRow kFaults[] = {
    {"OK", false},
    {"Control Panel Failure", false},
    {"EEPROM error", false},
    {"Function parameter of frequency locked", false},
    {"Zero stop", false},
    {"Remote operation error", false},
    {"Emergency Stop", false},
    {"Emergency Stop (remote operator mode)", false},
    {"baseblock", false},
    {"Over Current during Starting", true},
    {"Over Current during Accelerate", true},
    {"Over Current during Constant speed", true},
    {"Over Current during decelerate", true},
    {"Over Current during Blanking", true},
    {"Over Voltage during Constant speed", false},
    {"Low Voltage during Constant speed", false},
    {"Heatsink overheat during Constant speed", false},
    {"Over Current in stop mode", true},
    {"Over Voltage in stop mode", true},
    {"Low Voltage in stop mode", false},
    {"Heat sink overheat in stop mode", false},
    {"blanking resistor overheat", false},
    {"Motor overload", true},
    {"Inverter overload", true},
    {"Over torque", true},
    {"Operation error", false},
    {"Setting error", false},
    {"Setting error", false},
    {"Setting error", false},
    {"communication Setting error / Check sum", false},
    {"illegal communication command", false},
};

// The search resumes behind each match and never rescans what it put in, so six colons become
// four. `from` must not be empty, or the loop would not advance.
std::string ReplaceAll(std::string s, const std::string& from, const std::string& to) {
    std::string out;
    size_t pos = 0;
    for (size_t hit; (hit = s.find(from, pos)) != std::string::npos; pos = hit + from.size())
        out += s.substr(pos, hit - pos) + to;
    return out + s.substr(pos);
}

}  // namespace

BrisanoPacket BuildClcPacket(int d1, int d2) { return {"CLC", FirstDigit(d1) + FirstDigit(d2), ""}; }

bool BuildFvwPacket(int reg, const std::string& value, BrisanoPacket& out) {
    std::string regText;
    // Both checks come before `out` is assigned, so a refused write leaves the caller's packet as
    // it was.
    if (!RegisterText(reg, regText) || value.size() > kValueWidth) return false;
    out = {"FVW", regText, std::string(kValueWidth - value.size(), ' ') + value};
    return true;
}

bool BuildFvrPacket(int reg, BrisanoPacket& out) {
    std::string regText;
    if (!RegisterText(reg, regText)) return false;
    out = {"FVR", regText, ""};
    return true;
}

BrisanoPacket BuildSmrPacket(char item) { return {"SMR", std::string(1, item), ""}; }

// Control code "01" sums "01?1CLC01" to 516; 516 modulo 256 is 4, and 256 - 4 = 252 gives "FC".
std::string BrisanoChecksum(const std::string& summed) {
    unsigned sum = 0;
    for (unsigned char c : summed) sum += c;
    // The request frames always sum to a non-multiple of 256; the mask keeps
    // any other text at two characters.
    const unsigned c = (256 - sum % 256) & 0xFF;
    char hex[3];
    std::snprintf(hex, sizeof hex, "%X%X", c / 16, c % 16);
    return hex;
}

std::string BrisanoLogLine(const BrisanoPacket& packet) {
    const std::string summed = "01?1" + packet.command + packet.data + packet.extra;
    return "::" + summed + BrisanoChecksum(summed);
}

std::string BrisanoFrame(const BrisanoPacket& packet) { return BrisanoLogLine(packet) + "\r"; }

BrisanoReply ParseBrisanoReply(const std::string& raw) {
    BrisanoReply reply;
    // The fields are read at fixed positions, so a third colon and anything ahead of the "::" must
    // go first, or every field would shift.
    std::string text = ReplaceAll(raw, ":::", "::");
    const size_t start = text.find("::");
    if (start != std::string::npos) text.erase(0, start);
    reply.text = text;
    for (unsigned char c : text)
        if (c > 0x7F) return reply;
    if (text.size() >= 9) {
        reply.echo = text.substr(6, 3);
        // A known echo is tried before the fault form and ends the reading. With an unknown one,
        // `echo` stays filled while the fault test still runs.
        for (const auto& field : kValueFields) {
            if (reply.echo != field.echo) continue;
            reply.kind = BrisanoReply::Echo;
            reply.value = vb::Mid(text, field.start, field.length);
            return reply;
        }
    }
    // In "::01%109" the '%' is the fifth character and the code is the last two, "09".
    if (text.size() >= 8 && text[4] == '%') {
        reply.kind = BrisanoReply::Fault;
        reply.faultCode = text.substr(6, 2);
    }
    return reply;
}

std::string SpindleFaultText(const std::string& code, int32_t& overload) {
    const bool twoDigits = code.size() == 2 && code[0] >= '0' && code[0] <= '9' && code[1] >= '0' && code[1] <= '9';
    if (!twoDigits) return "Unknown Spindle Error.";
    const size_t n = static_cast<size_t>((code[0] - '0') * 10 + (code[1] - '0'));
    if (n >= std::size(kFaults)) return "Unknown Spindle Error.";
    // Only ever set, not cleared, so the caller must zero `overload` beforehand to learn about
    // this code alone.
    if (kFaults[n].overload) overload = 1;
    return kFaults[n].text;
}

}  // namespace qv
