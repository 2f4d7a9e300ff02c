/*
 * Plays an inverter on a serial line. Receive gathers bytes up to a CR, records the request, has
 * Answer check it and carry it out, and lets ShapeReply apply the line faults. Registers and the
 * run and direction flags last from one request to the next, while the output frequency moves only
 * when the monitor is read.
 */
#include "sim/brisano_drive.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace qv::sim {

namespace {

// The two hex digits bring the byte sum to a multiple of 256: a sum of 300 leaves 44, so the
// result is 212, written "D4". The mask turns 256 into 0 when nothing is left over.
std::string Checksum(const std::string& summed) {
    unsigned sum = 0;
    for (unsigned char c : summed) sum += c;
    char hex[3];
    const unsigned c = (256 - sum % 256) & 0xFF;
    std::snprintf(hex, sizeof hex, "%X%X", c / 16, c % 16);
    return hex;
}

std::string RightJustify(const std::string& s, size_t width) {
    return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}

}  // namespace

BrisanoDrive::BrisanoDrive(SerialSettings line, int maxHz) : line_(line) {
    registers_[6] = RightJustify(std::to_string(maxHz), 6);
}

int BrisanoDrive::CommandHundredths() const {
    auto it = registers_.find(25);
    return it == registers_.end() ? 0 : std::atoi(it->second.c_str());
}

std::string BrisanoDrive::Answer(const std::string& line) {
    // "::01?1" + command + data + value + two checksum characters.
    if (line.size() < 11 || line.compare(0, 2, "::") != 0) return "";
    // Leaves out the "::" and the checksum itself. At least 7 characters remain after the length
    // test, so substr(7) below cannot throw.
    const std::string summed = line.substr(2, line.size() - 4);
    std::string body;
    if (Checksum(summed) != line.substr(line.size() - 2)) {
        body = "01%129";
    } else if (!fault_.empty()) {
        // A set fault answers every request with a correct checksum, and the command is not
        // carried out.
        body = "01%1" + fault_;
    } else {
        const std::string cmd = line.substr(6, 3);
        const std::string rest = summed.substr(7);
        if (cmd == "CLC" && rest.size() == 2) {
            if (rest == "01") connected_ = true;
            if (rest == "00") connected_ = false, running_ = false;
            if (rest == "10") running_ = true;
            if (rest == "11") running_ = false;
            if (rest == "20") reverse_ = false;
            if (rest == "21") reverse_ = true;
            body = "01?1CLC" + rest;
        } else if (cmd == "FVR" && rest.size() == 3) {
            const int reg = std::atoi(rest.c_str());
            auto it = registers_.find(reg);
            body = "01?1FVR" + rest + (it == registers_.end() ? std::string("     0") : it->second);
        } else if (cmd == "FVW" && rest.size() == 9) {
            registers_[std::atoi(rest.substr(0, 3).c_str())] = rest.substr(3);
            body = "01?1FVW" + rest;
        } else if (cmd == "SMR" && rest == "1") {
            const int target = running_ ? CommandHundredths() : 0;
            // Moves by up to ramp_ towards the target: with 6000 commanded and a ramp of 3000, two
            // reads from standstill give 30.00 and 60.00.
            output_ = output_ < target ? std::min(target, output_ + ramp_) : std::max(target, output_ - ramp_);
            char value[16];
            std::snprintf(value, sizeof value, "%6.2f", output_ / 100.0);
            body = "01?1SMR1" + RightJustify(value, 6);
        } else {
            body = "01%130";
        }
    }
    std::string check = Checksum(body);
    // The replacement differs from the right checksum in either case.
    if (faults_.badCheck) check = check == "00" ? "01" : "00";
    return "::" + body + check + "\r";
}

std::vector<DeviceReply> BrisanoDrive::Receive(const std::string& bytes, const SerialSettings& line) {
    if (!SameLine(line, line_)) return {};
    std::vector<DeviceReply> out;
    // A request may come in pieces; what follows the last CR waits here for the next call.
    pending_ += bytes;
    for (size_t cr; (cr = pending_.find('\r')) != std::string::npos;) {
        const std::string request = pending_.substr(0, cr);
        pending_.erase(0, cr + 1);
        requests_.push_back(request);
        for (auto& r : ShapeReply(request + "\r", Answer(request), faults_)) out.push_back(r);
    }
    return out;
}

}  // namespace qv::sim
