/*
 * Answers Modbus requests from a register map. Receive gathers bytes until a whole frame is there,
 * drops frames that fail the address or CRC check, and passes the others to Answer, whose reply
 * goes through ShapeReply. Writes change the map and the running flag, which decides what later
 * reads of status and output frequency return.
 */
#include "sim/teco_drive.h"

#include <algorithm>

namespace qv::sim {

namespace {

constexpr size_t kRequestLength = 8;  // slave, function, four data bytes, CRC

uint16_t Crc(const std::string& bytes) {
    uint16_t crc = 0xFFFF;
    for (unsigned char c : bytes) {
        crc ^= c;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : crc >> 1;
    }
    return crc;
}

// The CRC goes out low byte first. The bad variant flips fixed bits, so it always differs from the
// right one.
std::string WithCrc(std::string frame, bool bad) {
    uint16_t crc = Crc(frame);
    if (bad) crc ^= 0x5A5A;
    frame += static_cast<char>(crc & 0xFF);
    frame += static_cast<char>(crc >> 8);
    return frame;
}

// High byte first: 0x2E, 0xE0 gives 12000.
uint16_t Word(const std::string& s, size_t i) {
    return static_cast<uint16_t>(static_cast<uint8_t>(s[i]) << 8 | static_cast<uint8_t>(s[i + 1]));
}

}  // namespace

TecoDrive::TecoDrive(SerialSettings line, uint16_t limit, uint16_t base) : line_(line) {
    registers_[0x0005] = base;
    registers_[0x0009] = 0;
    registers_[0x000F] = 1;
    registers_[0x0018] = limit;
}

uint16_t TecoDrive::Register(uint16_t reg) const {
    auto it = registers_.find(reg);
    return it == registers_.end() ? 0 : it->second;
}

std::string TecoDrive::Answer(const std::string& request) {
    const auto function = static_cast<uint8_t>(request[1]);
    const uint16_t reg = Word(request, 2);
    const uint16_t second = Word(request, 4);
    // Looked up before the function code, so a refused write leaves the register unchanged.
    auto refused = refused_.find(reg);
    if (refused != refused_.end())
        return WithCrc(std::string{1, static_cast<char>(function | 0x80), static_cast<char>(refused->second)},
                       faults_.badCheck);
    if (function == 6) {
        registers_[reg] = second;
        writes_.emplace_back(reg, second);
        if (reg == 0x0101) running_ = (second == 9 || second == 11) && !refuseRun_;
        return WithCrc(request.substr(0, 6), faults_.badCheck);
    }
    if (function == 3 && second == 1) {
        if (reg == 0x0124) {
            const int target = running_ ? Register(0x0102) : 0;
            const int now = Register(0x0124);
            // From 0 with command 7000 and step 3000, successive reads give 3000, 6000, 7000.
            registers_[0x0124] =
                static_cast<uint16_t>(now < target ? std::min(target, now + ramp_) : std::max(target, now - ramp_));
        }
        if (reg == 0x0120) registers_[0x0120] = running_ ? 1 : 0;
        const uint16_t v = Register(reg);
        return WithCrc(std::string{1, 3, 2, static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)}, faults_.badCheck);
    }
    return WithCrc(std::string{1, static_cast<char>(function | 0x80), 0x51}, faults_.badCheck);
}

std::vector<DeviceReply> TecoDrive::Receive(const std::string& bytes, const SerialSettings& line) {
    if (!SameLine(line, line_)) return {};
    std::vector<DeviceReply> out;
    // Leftover bytes wait for the next call, so a request may arrive in pieces.
    pending_ += bytes;
    while (pending_.size() >= kRequestLength) {
        const std::string request = pending_.substr(0, kRequestLength);
        pending_.erase(0, kRequestLength);
        // A frame for another slave or with a bad CRC is not answered.
        if (request[0] != 1 || Crc(request.substr(0, 6)) != Word(std::string{request[7], request[6]}, 0)) continue;
        ++requests_;
        // An ignored request is counted but never reaches Answer, so a write in it changes
        // nothing.
        if (ignore_ > 0) {
            --ignore_;
            continue;
        }
        for (auto& r : ShapeReply(request, Answer(request), faults_)) out.push_back(r);
    }
    return out;
}

}  // namespace qv::sim
